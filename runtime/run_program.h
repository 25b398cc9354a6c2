#pragma once

namespace tkrx {

// The whole process: checks the command line, prepares the display and
// keyboard, runs the conversion, shuts down and gives the exit status.
int runProgram(int argc, char** argv);

}  // namespace tkrx
