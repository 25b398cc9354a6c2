#include "runtime/run_program.h"

#include <cstdio>
#include <cstdlib>

#include "app/conversion.h"
#include "files/file_table.h"
#include "platform/breaks.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/scripted_keys.h"
#include "platform/speaker.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_presenter.h"
#include "platform/terminal_traits.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/screen.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// Every run ends with this status, whether it converted quotes or stopped at a message.
constexpr int runEndedStatus = 255;

// The machine the conversion runs on: its display, keyboard, clock and disk.
struct Machine {
  Machine(VideoState video, VideoOutput* output, KeySource& keys, Speaker* speaker,
          BreakSource& breaks)
      : state(video), display(page, state, output), screen(display, keys, clock, speaker, breaks) {}

  SystemClock clock;
  DosFileSystem dos;
  FileTable files{dos};
  VideoPage page;
  VideoState state;
  Display display;
  Screen screen;
};

// Without a terminal nothing is drawn, every wait ends at once, and the
// messages go to standard error.
void runHeadless() {
  CtrlBreakHandler breaks;
  ScriptedKeys keys;
  Machine machine(initVideo(true, std::getenv("ZEPVID")), nullptr, keys, nullptr, breaks);
  Conversion conversion(machine.screen, machine.files, machine.clock, stderr);
  conversion.runMain();
}

void runInTerminal() {
  const TerminalTraits traits = terminalTraitsFromEnvironment();
  Terminal terminal;
  // Built after the terminal, whose SIGINT handler it replaces until it goes.
  CtrlBreakHandler breaks;
  TerminalPresenter presenter(terminal, traits);
  TerminalKeys keys(terminal.inputFd(), presenter);
  TerminalBell bell(terminal);
  Machine machine(initVideo(traits.colour, std::getenv("ZEPVID")), &presenter, keys, &bell, breaks);
  Conversion conversion(machine.screen, machine.files, machine.clock, nullptr);
  conversion.runMain();
  machine.display.syncPage();
}

}  // namespace

int runProgram() {
  if (Terminal::available()) {
    runInTerminal();
  } else {
    runHeadless();
  }
  return runEndedStatus;
}

}  // namespace tkrx
