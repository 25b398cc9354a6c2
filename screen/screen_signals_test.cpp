/*
 * Checks how checkBreak answers an end request and a terminal change that the fake break source is
 * told to report. An end request leaves as a ProgramExit with the signal's status, and a terminal
 * change syncs the display; a BreakHold delays neither, since answerSignals looks at both before
 * it looks at the holds.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/keys_fake.h"
#include "platform/video_fake.h"
#include "screen/program_exit.h"
#include "screen/screen.h"

namespace tkrx {
namespace {

// What the host asks for is looked at wherever Ctrl-Break is.
class ScreenSignalsTest : public ::testing::Test {
 protected:
  VideoPage page;
  VideoState state;
  CountingOutput output;
  Display display{page, state, &output};
  ScriptedKeys keys;
  SteppingClock clock;
  FakeBreaks breaks;
  Screen screen{display, keys, clock, nullptr, breaks};
};

int exitStatusOfCheck(Screen& screen) {
  try {
    screen.checkBreak();
  } catch (const ProgramExit& exit) {
    return exit.status();
  }
  // No exit status here is negative, so -1 can only mean that checkBreak returned.
  return -1;
}

TEST_F(ScreenSignalsTest, AnEndRequestEndsTheRunWithTheSignalsStatus) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    breaks.requestEnd(signal);
    // SIGTERM, 15, gives 128 + 15 = 143.
    EXPECT_EQ(exitStatusOfCheck(screen), signalStatusBase + signal);
  }
  // In help, too, where Ctrl-Break waits.
  const BreakHold hold(screen);
  breaks.requestEnd(SIGTERM);
  EXPECT_EQ(exitStatusOfCheck(screen), signalStatusBase + SIGTERM);
}

TEST_F(ScreenSignalsTest, ATerminalChangeBringsTheDisplayUpToDate) {
  screen.checkBreak();
  EXPECT_EQ(output.syncs, 0);
  breaks.changeTerminal();
  screen.checkBreak();
  EXPECT_EQ(output.syncs, 1);
  const BreakHold hold(screen);
  breaks.changeTerminal();
  screen.checkBreak();
  EXPECT_EQ(output.syncs, 2);
}

}  // namespace
}  // namespace tkrx
