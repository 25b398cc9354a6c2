/*
 * Translates a RunOutcome into the process's exit status and into the closing line for standard
 * error. Both functions look first at an exited run, whose own status counts; the other ends go by
 * tables and flags. Nothing here writes or keeps state.
 */
#include "runtime/run_outcome.h"

#include <map>

#include "platform/signal_numbers.h"
#include "screen/program_exit.h"

namespace tkrx {
namespace {

// There is no row for exited: exitStatusOf must return before the lookup, as at() throws for a
// missing key.
const std::map<RunOutcome::End, int> headlessStatuses{
    {RunOutcome::End::converted, convertedStatus},
    {RunOutcome::End::noQuotes, noQuotesStatus},
    {RunOutcome::End::stopped, failedStatus},
    {RunOutcome::End::halted, failedStatus},
};

const std::map<int, std::string> signalNames{
    {interruptSignal, "Ctrl-C"},
    {terminateSignal, "SIGTERM"},
    {hangUpSignal, "SIGHUP"},
};

std::string quotesText(int quotes) {
  return std::to_string(quotes) + (quotes == 1 ? " quote" : " quotes");
}

std::string signalName(int signal) {
  const auto found = signalNames.find(signal);
  return found == signalNames.end() ? "signal " + std::to_string(signal) : found->second;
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

int exitStatusOf(const RunOutcome& outcome, bool headless) {
  if (outcome.end == RunOutcome::End::exited) {
    return outcome.exitStatus;
  }
  return headless ? headlessStatuses.at(outcome.end) : runEndedStatus;
}

std::optional<std::string> closingLine(const RunOutcome& outcome, bool verbose) {
  // Tested before verbose, so a signal is reported at any verbosity. Quitting at the prompt
  // carries status 0, which is not above the base, and gives no line.
  if (outcome.end == RunOutcome::End::exited && outcome.exitStatus > signalStatusBase) {
    return "stopped by " + signalName(outcome.exitStatus - signalStatusBase) + " after " +
           quotesText(outcome.quotes);
  }
  if (!verbose || outcome.end != RunOutcome::End::converted) {
    return std::nullopt;
  }
  // Quotes can be converted with every output switched off; a list of names would then be empty.
  if (outcome.outputNames.empty()) {
    return quotesText(outcome.quotes) + " converted, no output file is on";
  }
  return quotesText(outcome.quotes) + " written to " + listed(outcome.outputNames);
}

}  // namespace tkrx
