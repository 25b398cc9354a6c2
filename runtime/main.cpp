#include "runtime/run_program.h"

int main(int argc, char** argv) {
  return tkrx::runProgram(argc, argv);
}
