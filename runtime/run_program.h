#pragma once

namespace tkrx {

// The whole process: reads the command line and the environment, prepares the
// display and keyboard, runs the conversion, shuts down and gives the exit status.
[[nodiscard]] int runProgram(int argc, char** argv);

}  // namespace tkrx
