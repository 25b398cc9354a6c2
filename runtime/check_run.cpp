/*
 * Runs the check with headless keys and breaks, sends its lines and then its notes to standard
 * output and a stop to the messages, and turns the outcome into a status.
 */
#include "runtime/check_run.h"

#include "app/run_check.h"
#include "platform/headless_keys.h"
#include "runtime/headless_breaks.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {

int runCheck(const std::optional<std::string>& inputName, BreakSource& signalBreaks,
             const HelpSearch& helpSearch, MessageSink& messages) {
  // Declared before machine, which is given both, so they are destroyed after it.
  HeadlessBreaks breaks(signalBreaks);
  HeadlessKeys keys;
  Machine machine(initVideo(Adapter::colour), nullptr, keys, nullptr, breaks, helpSearch);
  try {
    const RunCheck check = checkRun(machine.files, machine.screen, inputName);
    std::string text;
    for (const std::vector<std::string>* lines : {&check.lines, &check.notes}) {
      for (const std::string& line : *lines) {
        text += line + "\n";
      }
    }
    // Comes before the stop: when the output cannot be written, that error alone is reported and
    // the stop's lines are left out.
    if (const auto reason = writeStandardOutput(text)) {
      messages.writeLine("write error: " + *reason);
      return failedStatus;
    }
    if (check.stop) {
      for (const std::string* line : {&check.stop->message, &check.stop->hint, &check.stop->note}) {
        if (!line->empty()) {
          messages.writeLine(*line);
        }
      }
      return failedStatus;
    }
    return check.noQuotes ? noQuotesStatus : convertedStatus;
  } catch (const ProgramExit& exit) {
    return exit.status();
  }
}

}  // namespace tkrx
