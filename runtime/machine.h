#pragma once

#include "files/file_table.h"
#include "platform/breaks.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/halt_window.h"
#include "screen/screen.h"

namespace tkrx {

// The machine the conversion runs on: its display, keyboard, clock and disk.
struct Machine {
  Machine(VideoState video, VideoOutput* output, KeySource& keys, Speaker* speaker,
          BreakSource& breaks)
      : state(video),
        display(page, state, output),
        screen(display, keys, clock, speaker, breaks),
        halt(screen) {}

  SystemClock clock;
  DosFileSystem dos;
  FileTable files{dos};
  VideoPage page;
  VideoState state;
  Display display;
  Screen screen;
  HaltWindow halt;
};

}  // namespace tkrx
