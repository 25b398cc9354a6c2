#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/run_end.h"

namespace tkrx {

// How a run ended, as far as its exit status and its last word on standard error go.
struct RunOutcome {
  RunEnd end = RunEnd::converted;
  // The status a ProgramExit carried.
  int exitStatus = 0;
  int quotes = 0;
  // The files the quotes went into, the history last when it is on.
  std::vector<std::string> outputNames;
  // The quotes whose lines the history held already (HISTORY=NEW), so not written again.
  std::int64_t historyRepeats = 0;
  // What the run said beside its window (the settings it did not take as written), for below
  // the window on a terminal.
  std::vector<std::string> notes{};
};

enum class RunPlace { terminal, headless };

// On a terminal the statuses are those of the PC program: 255 after a run, or what a
// ProgramExit carried. Without one, scripts read the outcome from the status.
[[nodiscard]] int exitStatusOf(const RunOutcome& outcome, RunPlace place);

// Whether the closing line of a converted run tells how many quotes went where.
enum class QuoteTally { untold, told };

// What a run without a terminal says last, after the messages of its stops: how a signal
// ended it and, when asked for, how many quotes went where.
std::optional<std::string> closingLine(const RunOutcome& outcome, QuoteTally tally);

}  // namespace tkrx
