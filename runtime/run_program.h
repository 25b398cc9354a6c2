#pragma once

namespace tkrx {

// The whole process: prepares the display and keyboard, runs the conversion,
// restores the terminal and gives the exit status.
int runProgram();

}  // namespace tkrx
