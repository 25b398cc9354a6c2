#pragma once

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/headless_keys.h"
#include "platform/keys_fake.h"
#include "platform/speaker_fake.h"
#include "platform/video.h"
#include "platform/video_fake.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace tkrx {

// For tests: a screen that draws into a page of its own, shows nothing and is silent. Its
// keyboard types the keys a test gives it, and a wait for one more ends the test.
struct HeadlessScreen {
  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
  ScriptedKeys keys;
  SteppingClock clock;
  FakeBreaks breaks;
  Screen screen{display, keys, clock, nullptr, breaks};
};

// The same with the keyboard of a run without a terminal, where every wait ends as at Esc:
// for tests of that keyboard's waits alone.
struct HeadlessRunScreen {
  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
  HeadlessKeys keys;
  SteppingClock clock;
  FakeBreaks breaks;
  Screen screen{display, keys, clock, nullptr, breaks};
};

// For tests of the popups: a screen that keeps the page as it stood at each key read, counts
// what it sends to the display and its beeps, and whose clock moves on at every look.
struct WatchedScreen {
  VideoPage page;
  VideoState state;
  CountingOutput output;
  Display display{page, state, &output};
  SteppingClock clock{0, 1};
  FakeBreaks breaks;
  SteppedKeys keys{page, clock, breaks};
  CountingSpeaker speaker;
  Screen screen{display, keys, clock, &speaker, breaks};
};

}  // namespace tkrx
