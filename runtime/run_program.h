#pragma once

#include "platform/environment.h"

namespace tkrx {

// The whole process: reads the command line, prepares the display and
// keyboard, runs the conversion, shuts down and gives the exit status.
int runProgram(int argc, char** argv, const Environment& environment);

}  // namespace tkrx
