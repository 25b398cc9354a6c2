#pragma once

namespace tkrx {

// The exit statuses. On a terminal a run ends with runEndedStatus, or quitStatus when the user
// quits at the stop prompt. A headless run tells scripts its outcome.
inline constexpr int runEndedStatus = 255;
inline constexpr int quitStatus = 0;
inline constexpr int convertedStatus = 0;
inline constexpr int noQuotesStatus = 1;
inline constexpr int failedStatus = 2;
// A run ended by signal n ends with this plus n, as the shell reports it.
inline constexpr int signalStatusBase = 128;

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
