#pragma once

#include "platform/breaks_fake.h"
#include "platform/fake_clock.h"
#include "platform/scripted_keys.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace tkrx {

// For tests: a screen that draws into a page of its own, shows nothing, and
// answers every wait with Esc once its scripted keys are used up.
struct HeadlessScreen {
  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
  ScriptedKeys keys;
  FakeClock clock{{1994, 3, 15, 16, 30, 0}};
  FakeBreaks breaks;
  Screen screen{display, keys, clock, nullptr, breaks};
};

}  // namespace tkrx
