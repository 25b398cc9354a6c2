#include "runtime/run_program.h"

#include <cstdio>
#include <exception>
#include <new>

#include "app/conversion.h"
#include "help/help_file_name.h"
#include "platform/breaks.h"
#include "platform/dosfs_errors.h"
#include "platform/environment.h"
#include "platform/message_sink.h"
#include "platform/program_file.h"
#include "platform/scripted_keys.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_presenter.h"
#include "platform/terminal_traits.h"
#include "runtime/command_line.h"
#include "runtime/halt_run.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// runMain once, however it ends, then shutdown once: the halt window's last
// pause here; then, as the objects go away, the files close and the terminal
// is given back with the cursor at row 25, column 1.
int runAndShutDown(Machine& machine, MessageSink* messageEcho) {
  Conversion conversion(machine.screen, machine.files, machine.clock, messageEcho);
  int status = runEndedStatus;
  try {
    conversion.runMain();
  } catch (const ProgramExit& exit) {
    status = exit.status();
  } catch (const std::bad_alloc&) {
    status = haltRun(machine, messageEcho, "", insufficientMemory);
  } catch (const std::exception&) {
    status = haltRun(machine, messageEcho, "", internalFailure);
  }
  machine.halt.haltPause();
  machine.display.syncPage();
  return status;
}

// Without a terminal nothing is drawn, every wait ends at once, and the
// messages go to standard error. A Ctrl-C still brings the stop prompt, whose
// wait answers Esc: the run ends there with the quit status.
int runHeadless(const HelpSearch& helpSearch) {
  CtrlBreakHandler breaks;
  ScriptedKeys keys;
  Machine machine(initVideo(true), nullptr, keys, nullptr, breaks, helpSearch);
  StandardErrorSink messageEcho;
  return runAndShutDown(machine, &messageEcho);
}

int runInTerminal(const HelpSearch& helpSearch) {
  const TerminalTraits traits = terminalTraitsFromEnvironment();
  Terminal terminal;
  // Built after the terminal, whose SIGINT handler it replaces until it goes.
  CtrlBreakHandler breaks;
  TerminalPresenter presenter(terminal, traits);
  TerminalKeys keys(terminal.inputFd(), presenter);
  TerminalBell bell(terminal);
  Machine machine(initVideo(traits.colour), &presenter, keys, &bell, breaks, helpSearch);
  return runAndShutDown(machine, nullptr);
}

}  // namespace

int runProgram(int argc, char** argv) {
  if (commandWordCount(commandLineOf(argc, argv)) > maximumCommandWords) {
    std::fputs("\r\nToo many arguments on the command line!\r\n", stdout);
    return runEndedStatus;
  }
  const HelpSearch helpSearch{readEnvironment().path, programFile()};
  try {
    return Terminal::available() ? runInTerminal(helpSearch) : runHeadless(helpSearch);
  } catch (const ProgramExit& exit) {
    // An end asked for during shutdown itself.
    return exit.status();
  }
}

}  // namespace tkrx
