#pragma once

namespace tkrx {

// The status of a run the user quit at the stop prompt.
inline constexpr int quitStatus = 0;

// Ends the program from deep inside (quit at the stop prompt, a fatal error):
// it unwinds to the top, where shutdown runs once and the status is returned.
// Not a std::exception, so that nothing on the way mistakes it for a failure.
class ProgramExit {
 public:
  explicit ProgramExit(int status) : status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace tkrx
