/*
 * Fills closed standard streams before the program opens files, which could otherwise take
 * descriptors 0 to 2.
 */
#include "platform/standard_streams.h"
#include "runtime/run_program.h"

int main(int argc, char** argv) {
  tkrx::fillClosedStandardStreams();
  return tkrx::runProgram(argc, argv);
}
