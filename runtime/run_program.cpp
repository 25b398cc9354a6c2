#include "runtime/run_program.h"

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/conversion.h"
#include "help/help_file_name.h"
#include "platform/breaks.h"
#include "platform/current_directory.h"
#include "platform/dos/errors.h"
#include "platform/environment.h"
#include "platform/headless_keys.h"
#include "platform/message_sink.h"
#include "platform/program_file.h"
#include "platform/terminal/session.h"
#include "runtime/after_run_text.h"
#include "runtime/call_waits.h"
#include "runtime/chart_run.h"
#include "runtime/check_run.h"
#include "runtime/command_line.h"
#include "runtime/disk_watch.h"
#include "runtime/halt_run.h"
#include "runtime/headless_breaks.h"
#include "runtime/history_export_run.h"
#include "runtime/init_run.h"
#include "runtime/machine.h"
#include "runtime/memory_reserve.h"
#include "runtime/options.h"
#include "runtime/run_outcome.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// Nothing here is built before main: with too little memory that would abort at once.
constexpr std::string_view messageSeparator = ": ";
constexpr std::string_view noMemoryMessage = "Not enough memory to run";

std::string messagePrefix() {
  return std::string(commandName) + std::string(messageSeparator);
}

// Where a run that draws nothing says what it has to say: standard error, or nowhere with -q.
class OptionMessages {
 public:
  explicit OptionMessages(Options::Verbosity verbosity)
      : quiet_(verbosity == Options::Verbosity::quiet), standardError_(messagePrefix()) {}

  MessageSink& sink() { return quiet_ ? static_cast<MessageSink&>(silence_) : standardError_; }

 private:
  bool quiet_;
  StandardErrorSink standardError_;
  SilentSink silence_;
};

// Every line appended and not yet written goes to disk, once. A failure the user
// aborts, or any failure headless, ends the run as that ProgramExit.
void writeAllFiles(FileTable& files, const DiskWatch& watch, RunOutcome& outcome) {
  try {
    files.writeAll();
  } catch (const ProgramExit& exit) {
    outcome.end = RunEnd::exited;
    outcome.exitStatus = exit.status();
    if (!watch.endedTheRun()) {
      return;
    }
    // The lines of a file whose failure waited while another file's ended the run get their
    // one write now: a failure then is told, never asked.
    try {
      files.writeAll();
    } catch (const ProgramExit&) {
      // Ended already; the first end's status stands.
    }
  }
}

// runMain once, however it ends, then shutdown once: the files written out and
// the halt window's last pause here; then, as the objects go away, the files
// close and the terminal is given back with the cursor at row 25, column 1.
RunOutcome runAndShutDown(Machine& machine, MessageSink* messageEcho,
                          const std::optional<std::string>& inputName, MemoryReserve& reserve) {
  RunCallWaits waits(machine.screen, machine.dos, machine.files, messageEcho);
  DiskWatch watch(machine.screen, machine.files, messageEcho);
  Conversion conversion(machine.screen, machine.files, machine.clock, messageEcho);
  if (inputName) {
    conversion.setInputName(*inputName);
  }
  RunOutcome outcome;
  try {
    conversion.runMain();
    outcome.end = conversion.ending();
  } catch (const ProgramExit& exit) {
    outcome.end = RunEnd::exited;
    outcome.exitStatus = exit.status();
  } catch (const std::bad_alloc&) {
    reserve.release();
    outcome.end = RunEnd::halted;
    haltRun(machine, messageEcho, "", insufficientMemory);
  } catch (const std::exception&) {
    outcome.end = RunEnd::halted;
    haltRun(machine, messageEcho, "", internalFailure);
  }
  outcome.quotes = conversion.quotesConverted();
  outcome.outputNames = conversion.outputFileNames();
  outcome.notes = conversion.notes();
  writeAllFiles(machine.files, watch, outcome);
  outcome.historyRepeats = conversion.historyRepeats();
  machine.halt.haltPause();
  machine.display.syncPage();
  return outcome;
}

// Without a terminal nothing is drawn, every wait ends at once, and the
// messages go to standard error; a Ctrl-C ends the run.
int runHeadless(BreakSource& signalBreaks, const Options& options, const HelpSearch& helpSearch,
                MemoryReserve& reserve) {
  const Options::Verbosity verbosity = options.verbosity;
  HeadlessBreaks breaks(signalBreaks);
  HeadlessKeys keys;
  Machine machine(initVideo(Adapter::colour), nullptr, keys, nullptr, breaks, helpSearch);
  StandardErrorSink standardError(messagePrefix());
  SilentSink silence;
  const bool quiet = verbosity == Options::Verbosity::quiet;
  MessageSink& messages = quiet ? static_cast<MessageSink&>(silence) : standardError;
  if (verbosity == Options::Verbosity::verbose) {
    if (const auto note = ignoredWordsNote(options)) {
      messages.writeLine(*note);
    }
  }
  const RunOutcome outcome = runAndShutDown(machine, &messages, options.input, reserve);
  if (const auto line =
          closingLine(outcome, verbosity == Options::Verbosity::verbose ? QuoteTally::told
                                                                        : QuoteTally::untold)) {
    messages.writeLine(*line);
  }
  return exitStatusOf(outcome, RunPlace::headless);
}

RunOutcome runInTerminal(TerminalSession& session, BreakSource& breaks,
                         const HelpSearch& helpSearch, const std::optional<std::string>& inputName,
                         MemoryReserve& reserve) {
  Machine machine(initVideo(session.traits.colour ? Adapter::colour : Adapter::monochrome),
                  &session.presenter, session.keys, &session.bell, breaks, helpSearch);
  return runAndShutDown(machine, nullptr, inputName, reserve);
}

// Start-up could not have the memory it needs: said without asking for more, and with nowhere
// left to report a failed write.
int reportNoMemory(bool headless) {
  if (headless) {
    writeStandardError(commandName);
    writeStandardError(messageSeparator);
    writeStandardError(noMemoryMessage);
    writeStandardError("\n");
    return failedStatus;
  }
  static_cast<void>(writeStandardOutput("\r\n"));
  static_cast<void>(writeStandardOutput(noMemoryMessage));
  static_cast<void>(writeStandardOutput("\r\n"));
  return runEndedStatus;
}

void reportUsageError(std::string_view message) {
  writeStandardError(messagePrefix() + std::string(message) + "\n");
}

// The text is all that --help or --version says, so losing it is an error, as in coreutils.
int showText(std::string_view text) {
  if (const auto reason = writeStandardOutput(text)) {
    writeStandardError(messagePrefix() + "write error: " + *reason + "\n");
    return failedStatus;
  }
  return quitStatus;
}

// Says in `headless` whether the run is without a terminal, as soon as that is known.
int runOptions(const Options& options, const Environment& environment, MemoryReserve& reserve,
               bool& headless) {
  if (options.action == Options::Action::showHelp) {
    return showText(usageText());
  }
  if (options.action == Options::Action::showVersion) {
    return showText(versionText());
  }
  const std::optional<TerminalDescription> terminal = TerminalSession::drawable(environment);
  headless = !terminal;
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
  if (options.action == Options::Action::writeStarter) {
    OptionMessages messages(options.verbosity);
    return runInit(messages.sink());
  }
  if (options.action == Options::Action::check) {
    // Standard output is the check's: never a screen, whatever the terminal.
    SignalBreaks breaks(TerminalSignals::leftAlone);
    OptionMessages messages(options.verbosity);
    return runCheck(options.input, breaks, helpSearch, messages.sink());
  }
  if (options.action == Options::Action::exportHistory) {
    // Standard output is the export's: never a screen, whatever the terminal.
    SignalBreaks breaks(TerminalSignals::leftAlone);
    StandardErrorSink standardError(messagePrefix());
    SilentSink silence;
    const bool quiet = options.verbosity == Options::Verbosity::quiet;
    return runHistoryExport(options.exportFormat, options.filter, breaks, helpSearch,
                            quiet ? static_cast<MessageSink&>(silence) : standardError);
  }
  if (options.action == Options::Action::drawChart) {
    // Text below the command, as any command's: the terminal stays as the shell has it.
    SignalBreaks breaks(TerminalSignals::leftAlone);
    StandardErrorSink standardError(messagePrefix());
    SilentSink silence;
    const bool quiet = options.verbosity == Options::Verbosity::quiet;
    return runChart(options, environment, terminal, breaks, helpSearch,
                    quiet ? static_cast<MessageSink&>(silence) : standardError);
  }
  // Every signal disposition first, so that the terminal is given back on every way
  // out from the moment it is taken.
  SignalBreaks breaks(headless ? TerminalSignals::leftAlone : TerminalSignals::caught);
  if (headless) {
    return runHeadless(breaks, options, helpSearch, reserve);
  }
  RunOutcome outcome;
  int columns = 0;
  {
    TerminalSession session(environment, *terminal);
    outcome = runInTerminal(session, breaks, helpSearch, options.input, reserve);
    columns = session.terminal.size().columns;
  }
  // Once the terminal is given back, below the window, so that the shell's scrollback keeps
  // a record of the run.
  if (options.verbosity != Options::Verbosity::quiet) {
    std::vector<std::string> lines = outcome.notes;
    if (auto line = closingLine(outcome, QuoteTally::told)) {
      lines.push_back(std::move(*line));
    }
    writeStandardError(afterRunText(lines, messagePrefix(), columns));
  }
  return exitStatusOf(outcome, RunPlace::terminal);
}

}  // namespace

int runProgram(int argc, char** argv) {
  bool headless = !Terminal::available();
  // Before anything else is allocated: short of memory even a throw would fail.
  MemoryReserve reserve;
  if (!reserve.held()) {
    return reportNoMemory(headless);
  }
  try {
    const Environment environment = readEnvironment();
    const std::variant<Options, UsageError> parsed = parseOptions(argc, argv);
    if (const UsageError* error = std::get_if<UsageError>(&parsed)) {
      reportUsageError(error->message);
      return failedStatus;
    }
    return runOptions(std::get<Options>(parsed), environment, reserve, headless);
  } catch (const ProgramExit& exit) {
    // An end asked for during shutdown itself.
    return exit.status();
  } catch (const std::bad_alloc&) {
    return reportNoMemory(headless);
  }
}

}  // namespace tkrx
