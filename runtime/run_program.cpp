#include "runtime/run_program.h"

#include <exception>
#include <map>
#include <new>
#include <optional>
#include <variant>

#include "app/conversion.h"
#include "help/help_file_name.h"
#include "platform/breaks.h"
#include "platform/current_directory.h"
#include "platform/dosfs_errors.h"
#include "platform/message_sink.h"
#include "platform/program_file.h"
#include "platform/scripted_keys.h"
#include "platform/terminal_session.h"
#include "runtime/call_waits.h"
#include "runtime/command_line.h"
#include "runtime/disk_watch.h"
#include "runtime/halt_run.h"
#include "runtime/headless_breaks.h"
#include "runtime/machine.h"
#include "runtime/options.h"
#include "runtime/run_outcome.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

const std::string messagePrefix = std::string(commandName) + ": ";

const std::map<Conversion::Ending, RunOutcome::End> runEnds{
    {Conversion::Ending::converted, RunOutcome::End::converted},
    {Conversion::Ending::noQuotes, RunOutcome::End::noQuotes},
    {Conversion::Ending::stopped, RunOutcome::End::stopped},
};

// Every line appended and not yet written goes to disk, once. A failure the user
// aborts, or any failure headless, ends the run as that ProgramExit.
void writeAllFiles(FileTable& files, RunOutcome& outcome) {
  try {
    files.writeAll();
  } catch (const ProgramExit& exit) {
    outcome.end = RunOutcome::End::exited;
    outcome.exitStatus = exit.status();
  }
}

// runMain once, however it ends, then shutdown once: the files written out and
// the halt window's last pause here; then, as the objects go away, the files
// close and the terminal is given back with the cursor at row 25, column 1.
RunOutcome runAndShutDown(Machine& machine, MessageSink* messageEcho) {
  RunCallWaits waits(machine.screen, machine.dos, messageEcho);
  DiskWatch watch(machine.screen, machine.files, messageEcho);
  Conversion conversion(machine.screen, machine.files, machine.clock, messageEcho);
  RunOutcome outcome;
  try {
    conversion.runMain();
    outcome.end = runEnds.at(conversion.ending());
  } catch (const ProgramExit& exit) {
    outcome.end = RunOutcome::End::exited;
    outcome.exitStatus = exit.status();
  } catch (const std::bad_alloc&) {
    outcome.end = RunOutcome::End::halted;
    haltRun(machine, messageEcho, "", insufficientMemory);
  } catch (const std::exception&) {
    outcome.end = RunOutcome::End::halted;
    haltRun(machine, messageEcho, "", internalFailure);
  }
  outcome.quotes = conversion.quotesConverted();
  outcome.outputNames = conversion.outputFileNames();
  writeAllFiles(machine.files, outcome);
  machine.halt.haltPause();
  machine.display.syncPage();
  return outcome;
}

// Without a terminal nothing is drawn, every wait ends at once, and the
// messages go to standard error; a Ctrl-C ends the run.
int runHeadless(BreakSource& signalBreaks, Options::Verbosity verbosity,
                const HelpSearch& helpSearch) {
  HeadlessBreaks breaks(signalBreaks);
  ScriptedKeys keys;
  Machine machine(initVideo(true), nullptr, keys, nullptr, breaks, helpSearch);
  StandardErrorSink standardError(messagePrefix);
  SilentSink silence;
  const bool quiet = verbosity == Options::Verbosity::quiet;
  MessageSink& messages = quiet ? static_cast<MessageSink&>(silence) : standardError;
  const RunOutcome outcome = runAndShutDown(machine, &messages);
  if (const auto line = closingLine(outcome, verbosity == Options::Verbosity::verbose)) {
    messages.writeLine(*line);
  }
  return exitStatusOf(outcome, true);
}

int runInTerminal(TerminalSession& session, BreakSource& breaks, const HelpSearch& helpSearch) {
  Machine machine(initVideo(session.traits.colour), &session.presenter, session.keys, &session.bell,
                  breaks, helpSearch);
  return exitStatusOf(runAndShutDown(machine, nullptr), false);
}

void reportUsageError(std::string_view message) {
  writeStandardError(messagePrefix + std::string(message) + "\n");
}

int runOptions(const Options& options, const Environment& environment) {
  if (options.action == Options::Action::showHelp) {
    writeStandardOutput(usageText());
    return quitStatus;
  }
  if (options.action == Options::Action::showVersion) {
    writeStandardOutput(versionText());
    return quitStatus;
  }
  const std::optional<TerminalDescription> terminal = TerminalSession::drawable(environment);
  const bool headless = !terminal;
  if (commandWordCount(commandLineOf(options.words)) > maximumCommandWords) {
    reportUsageError(tooManyWordsMessage);
    return headless ? failedStatus : runEndedStatus;
  }
  if (options.directory) {
    if (const auto reason = enterDirectory(*options.directory)) {
      reportUsageError("cannot enter directory '" + *options.directory + "': " + *reason);
      return failedStatus;
    }
  }
  const HelpSearch helpSearch{environment.path, programFile()};
  // Every signal disposition first, so that the terminal is given back on every way
  // out from the moment it is taken.
  SignalBreaks breaks(!headless);
  if (headless) {
    return runHeadless(breaks, options.verbosity, helpSearch);
  }
  TerminalSession session(environment, *terminal);
  return runInTerminal(session, breaks, helpSearch);
}

}  // namespace

int runProgram(int argc, char** argv, const Environment& environment) {
  const std::variant<Options, UsageError> parsed = parseOptions(argc, argv);
  if (const UsageError* error = std::get_if<UsageError>(&parsed)) {
    reportUsageError(error->message);
    return failedStatus;
  }
  try {
    return runOptions(std::get<Options>(parsed), environment);
  } catch (const ProgramExit& exit) {
    // An end asked for during shutdown itself.
    return exit.status();
  }
}

}  // namespace tkrx
