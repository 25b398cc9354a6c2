#pragma once

#include "platform/breaks.h"
#include "platform/signal_numbers.h"
#include "screen/program_exit.h"

namespace tkrx {

// Without a terminal nobody can answer the stop prompt, so a Ctrl-C ends the run at the
// decision where a terminal would bring the prompt (never between the appends of one quote),
// with the status of SIGINT.
class HeadlessBreaks final : public BreakSource {
 public:
  explicit HeadlessBreaks(BreakSource& breaks) : BreakSource(&breaks), breaks_(breaks) {}

  bool takeBreak() override {
    if (breaks_.takeBreak()) {
      throw ProgramExit(signalStatusBase + interruptSignal);
    }
    return false;
  }
  int takeEndRequest() override { return breaks_.takeEndRequest(); }
  bool terminalChanged() override { return breaks_.terminalChanged(); }

 private:
  bool lookQuiet() override { return breaks_.quiet(); }

  BreakSource& breaks_;
};

}  // namespace tkrx
