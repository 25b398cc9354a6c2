#include "runtime/run_outcome.h"

#include <string_view>

#include "platform/signal_numbers.h"
#include "screen/program_exit.h"

namespace tkrx {
namespace {

// Tables built at compile time: nothing is allocated before main.
struct HeadlessStatus {
  RunEnd end;
  int status;
};

constexpr HeadlessStatus headlessStatuses[] = {
    {RunEnd::converted, convertedStatus},
    {RunEnd::noQuotes, noQuotesStatus},
    {RunEnd::stopped, failedStatus},
    {RunEnd::halted, failedStatus},
};

struct SignalName {
  int signal;
  std::string_view name;
};

constexpr SignalName signalNames[] = {
    {interruptSignal, "Ctrl-C"},
    {terminateSignal, "SIGTERM"},
    {hangUpSignal, "SIGHUP"},
};

std::string quotesText(int quotes) {
  return std::to_string(quotes) + (quotes == 1 ? " quote" : " quotes");
}

// The signal that ended the run with this status; nothing for any other status, such as the
// 255 a terminal run ends with after (A)bort.
std::optional<std::string_view> endSignalOf(int status) {
  for (const SignalName& entry : signalNames) {
    if (signalStatusBase + entry.signal == status) {
      return entry.name;
    }
  }
  return std::nullopt;
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (n > 0) {
      text += n + 1 == names.size() ? " and " : ", ";
    }
    text += names[n];
  }
  return text;
}

}  // namespace

int exitStatusOf(const RunOutcome& outcome, RunPlace place) {
  if (outcome.end == RunEnd::exited) {
    return outcome.exitStatus;
  }
  if (place == RunPlace::terminal) {
    return runEndedStatus;
  }
  for (const HeadlessStatus& entry : headlessStatuses) {
    if (entry.end == outcome.end) {
      return entry.status;
    }
  }
  return failedStatus;
}

std::optional<std::string> closingLine(const RunOutcome& outcome, QuoteTally tally) {
  const std::optional<std::string_view> signal =
      outcome.end == RunEnd::exited ? endSignalOf(outcome.exitStatus) : std::nullopt;
  if (signal) {
    return "stopped by " + std::string(*signal) + " after " + quotesText(outcome.quotes);
  }
  // Quit at the Ctrl-C prompt after some quotes: what was written stays, and is told as after
  // the last quote.
  const bool quit =
      outcome.end == RunEnd::exited && outcome.exitStatus == quitStatus && outcome.quotes > 0;
  if (tally == QuoteTally::untold || (outcome.end != RunEnd::converted && !quit)) {
    return std::nullopt;
  }
  const std::string_view ending = quit ? " before the stop" : "";
  if (outcome.outputNames.empty()) {
    return quotesText(outcome.quotes) + " converted, no output file is on" + std::string(ending);
  }
  std::string line = quotesText(outcome.quotes) + " written to " + listed(outcome.outputNames) +
                     std::string(ending);
  if (outcome.historyRepeats > 0) {
    line += "; " + outcome.outputNames.back() + " held " + std::to_string(outcome.historyRepeats) +
            " of them already";
  }
  return line;
}

}  // namespace tkrx
