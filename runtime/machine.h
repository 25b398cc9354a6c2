#pragma once

#include "files/file_table.h"
#include "help/help_viewer.h"
#include "platform/breaks.h"
#include "platform/clock.h"
#include "platform/dos/file_services.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/halt_window.h"
#include "screen/screen.h"

namespace tkrx {

// The machine the conversion runs on: its display, keyboard, clock and disk, and the help
// that F1 shows.
struct Machine {
  Machine(VideoState video, VideoOutput* output, KeySource& keys, Speaker* speaker,
          BreakSource& breaks, HelpSearch helpSearch)
      : state(video),
        display(page, state, output),
        help(display, dos, std::move(helpSearch)),
        screen(display, keys, clock, speaker, breaks, &help),
        halt(screen) {}

  SystemClock clock;
  DosFileSystem dos;
  FileTable files{dos};
  VideoPage page;
  VideoState state;
  Display display;
  HelpViewer help;
  Screen screen;
  HaltWindow halt;
};

}  // namespace tkrx
