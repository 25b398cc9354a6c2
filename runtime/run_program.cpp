#include "runtime/run_program.h"

#include <cstdio>
#include <exception>
#include <new>

#include "app/conversion.h"
#include "platform/breaks.h"
#include "platform/dosfs_errors.h"
#include "platform/message_sink.h"
#include "platform/scripted_keys.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_presenter.h"
#include "platform/terminal_traits.h"
#include "runtime/command_line.h"
#include "runtime/disk_watch.h"
#include "runtime/halt_run.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// Every line appended and not yet written goes to disk, once; a failure the
// user aborts, or any failure headless, gives the status the run ends with.
int writeAllFiles(FileTable& files, int status) {
  try {
    files.writeAll();
  } catch (const ProgramExit& exit) {
    return exit.status();
  }
  return status;
}

// runMain once, however it ends, then shutdown once: the files written out and
// the halt window's last pause here; then, as the objects go away, the files
// close and the terminal is given back with the cursor at row 25, column 1.
int runAndShutDown(Machine& machine, MessageSink* messageEcho) {
  DiskWatch watch(machine.screen, machine.files, messageEcho);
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
  status = writeAllFiles(machine.files, status);
  machine.halt.haltPause();
  machine.display.syncPage();
  return status;
}

// Without a terminal nothing is drawn, every wait ends at once, and the
// messages go to standard error. A Ctrl-C still brings the stop prompt, whose
// wait answers Esc: the run ends there with the quit status.
int runHeadless() {
  CtrlBreakHandler breaks;
  ScriptedKeys keys;
  Machine machine(initVideo(true), nullptr, keys, nullptr, breaks);
  StandardErrorSink messageEcho;
  return runAndShutDown(machine, &messageEcho);
}

int runInTerminal() {
  const TerminalTraits traits = terminalTraitsFromEnvironment();
  Terminal terminal;
  // Built after the terminal, whose SIGINT handler it replaces until it goes.
  CtrlBreakHandler breaks;
  TerminalPresenter presenter(terminal, traits);
  TerminalKeys keys(terminal.inputFd(), presenter);
  TerminalBell bell(terminal);
  Machine machine(initVideo(traits.colour), &presenter, keys, &bell, breaks);
  return runAndShutDown(machine, nullptr);
}

}  // namespace

int runProgram(int argc, char** argv) {
  if (commandWordCount(commandLineOf(argc, argv)) > maximumCommandWords) {
    std::fputs("\r\nToo many arguments on the command line!\r\n", stdout);
    return runEndedStatus;
  }
  try {
    return Terminal::available() ? runInTerminal() : runHeadless();
  } catch (const ProgramExit& exit) {
    // An end asked for during shutdown itself.
    return exit.status();
  }
}

}  // namespace tkrx
