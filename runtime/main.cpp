#include "runtime/run_program.h"

int main() {
  return tkrx::runProgram();
}
