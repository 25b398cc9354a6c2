#include "runtime/run_program.h"

#include <cstdio>
#include <cstdlib>

#include "app/conversion.h"
#include "files/file_table.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/scripted_keys.h"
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
  Machine(VideoState video, VideoOutput* output, KeySource& keys)
      : state(video), display(page, state, output), screen(display, keys) {}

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
  ScriptedKeys keys;
  Machine machine(initVideo(true, std::getenv("ZEPVID")), nullptr, keys);
  Conversion conversion(machine.screen, machine.files, machine.clock, stderr);
  conversion.runMain();
}

void runInTerminal() {
  const TerminalTraits traits = terminalTraitsFromEnvironment();
  Terminal terminal;
  TerminalPresenter presenter(terminal, traits);
  TerminalKeys keys(terminal.inputFd(), presenter);
  Machine machine(initVideo(traits.colour, std::getenv("ZEPVID")), &presenter, keys);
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
