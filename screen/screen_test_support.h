#pragma once

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/scripted_keys.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace tkrx {

// For tests: a screen that draws into a page of its own, shows nothing, is
// silent, and answers every wait with Esc once its scripted keys are used up.
struct HeadlessScreen {
  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
  ScriptedKeys keys;
  SteppingClock clock;
  FakeBreaks breaks;
  Screen screen{display, keys, clock, nullptr, breaks};
};

}  // namespace tkrx
