#pragma once

namespace tkrx {

// How a run ended, for its exit status and its last word on standard error. A conversion that
// returns from runMain ends in one of the first three; the other two end it from outside.
enum class RunEnd {
  converted,  // runMain returned after converting quotes
  noQuotes,   // runMain returned without finding a quote line
  stopped,    // runMain returned from one of the program's own stops
  halted,     // a fatal error
  exited,     // a ProgramExit: quit at the stop prompt, or ended by a signal
};

}  // namespace tkrx
