#pragma once

#include <utility>

#include "platform/breaks.h"

namespace tkrx {

// A Ctrl-Break flag for tests: pressed by hand, or when the program polls it
// for the given time (1 for the first poll). An end request and a terminal
// change are set by hand too.
class FakeBreaks final : public BreakSource {
 public:
  void press() { pressed_ = true; }
  void pressAtPoll(int poll) { pressAt_ = poll; }
  void requestEnd(int signal) { endRequest_ = signal; }
  void changeTerminal() { terminalChanged_ = true; }

  bool takeBreak() override {
    if (++polls_ == pressAt_) {
      pressed_ = true;
    }
    return std::exchange(pressed_, false);
  }
  int takeEndRequest() override { return std::exchange(endRequest_, 0); }
  bool terminalChanged() override { return std::exchange(terminalChanged_, false); }

  int polls() const { return polls_; }
  bool pending() const { return pressed_; }

 private:
  bool pressed_ = false;
  int pressAt_ = 0;
  int polls_ = 0;
  int endRequest_ = 0;
  bool terminalChanged_ = false;

  // Never quiet: every poll is counted.
  bool lookQuiet() override { return false; }
};

}  // namespace tkrx
