/*
 * Plays scripted keys against a real HaltWindow and compares what the page held at each key read.
 * The window is visible only while a call runs, so the tests look at the pages in keys.seen, and
 * use the live page to see that the window has gone again. Most tests play the keys, show text
 * with haltWindow and then call haltPause.
 */
#include "screen/halt_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/keys_fake.h"
#include "platform/video_fake.h"
#include "platform/video_test_support.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

// Rows 10 to 17, columns 12 to 70, right-trimmed.
std::vector<std::string> textArea(const VideoPage& page) {
  std::vector<std::string> rows;
  for (int row = 10; row <= 17; ++row) {
    std::string shown = pageText(page, row, 12, 70);
    // In a blank row nothing is found; npos + 1 wraps to 0 and the whole row is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    rows.push_back(shown);
  }
  return rows;
}

constexpr std::string_view prompt = "Press any key to continue";

// A key for each of the given pauses, typed after the pause has dropped the keys typed ahead.
std::vector<WaitStep> keysAfterPauses(int pauses) {
  std::vector<WaitStep> steps;
  for (int pause = 0; pause < pauses; ++pause) {
    steps.push_back(WaitStep::idle(1));
    steps.push_back(WaitStep::key(escKeyWord));
  }
  return steps;
}

class HaltWindowTest : public ::testing::Test {
 protected:
  // The window as the user saw it at the n-th key read.
  const VideoPage& atKey(std::size_t n) {
    // EXPECT_LT only records the failure; at() then throws, so a missing pause is not read out of
    // range.
    EXPECT_LT(n, keys.seen.size());
    return keys.seen.at(n);
  }

  // The order matters: the later objects are built on ones declared before them.
  VideoPage page;
  VideoState state;
  // An output, so that the page the keyboard keeps at each key read is the one shown.
  CountingOutput output;
  Display display{page, state, &output};
  SteppingClock clock;
  FakeBreaks breaks;
  SteppedKeys keys{page, clock, breaks};
  Screen screen{display, keys, clock, nullptr, breaks};
  HaltWindow halt{screen};
};

TEST_F(HaltWindowTest, ShowsTheTextAndGoesAwayAgain) {
  const VideoPage before = page;
  keys.play(keysAfterPauses(1));
  halt.haltWindow("ERROR CODE:8 INSUFFICIENT MEMORY\r\nDOS ERROR :0 \r\n");
  EXPECT_TRUE(keys.seen.empty()) << "no pause before the eighth line";
  EXPECT_TRUE(halt.pending());
  for (int row = 8; row <= 20; ++row) {
    EXPECT_EQ(pageText(page, row, 1, 80), pageText(before, row, 1, 80));
  }

  halt.haltPause();
  const VideoPage& shown = atKey(0);
  EXPECT_EQ(pageText(shown, 8, 10, 10), "\xC9");
  EXPECT_EQ(pageText(shown, 9, 35, 48), " Program Halt ");
  // Both lines ended with a line feed and scrolled, so they stand in rows 15 and 16 and the bottom
  // row is empty.
  EXPECT_EQ(textArea(shown),
            (std::vector<std::string>{"", "", "", "", "", "ERROR CODE:8 INSUFFICIENT MEMORY",
                                      "DOS ERROR :0", ""}));
  EXPECT_EQ(pageText(shown, 18, 28, 54), " " + std::string(prompt) + " ");
  EXPECT_EQ(shown.cell(18, 29).attribute, 0x4F);
  EXPECT_FALSE(halt.pending());
  EXPECT_EQ(pageText(page, 18, 29, 53), pageText(before, 18, 29, 53));

  halt.haltPause();
  EXPECT_EQ(keys.seen.size(), 1u) << "nothing new was shown";
}

TEST_F(HaltWindowTest, ALineOfSeventyIsShownAsFiftyNineAndEleven) {
  std::string line;
  // Changing letters reveal a lost or doubled character at the break: the first row ends with G
  // (58 % 26 = 6), the second starts with H.
  for (int n = 0; n < 70; ++n) {
    line += static_cast<char>('A' + n % 26);
  }
  keys.play(keysAfterPauses(1));
  halt.haltWindow(line + "\r\n");
  halt.haltPause();
  const std::vector<std::string> rows = textArea(atKey(0));
  EXPECT_EQ(rows[5], line.substr(0, 59));
  EXPECT_EQ(rows[6], line.substr(59));
  EXPECT_EQ(rows[7], "");
}

TEST_F(HaltWindowTest, TextGoesOnWhereTheLastEnded) {
  keys.play(keysAfterPauses(1));
  // Leaves the row open with the next column at 15; the window is taken down and drawn again
  // before "def" is written there.
  halt.haltWindow("abc");
  halt.haltWindow("def\nghi");
  halt.haltPause();
  const std::vector<std::string> rows = textArea(atKey(0));
  EXPECT_EQ(rows[6], "abcdef");
  EXPECT_EQ(rows[7], "ghi");
}

TEST_F(HaltWindowTest, PausesAfterEveryEighthLine) {
  std::string report;
  for (int n = 1; n <= 10; ++n) {
    report += "line " + std::to_string(n) + "\r\n";
  }
  keys.play(keysAfterPauses(2));
  halt.haltWindow(report);
  ASSERT_EQ(keys.seen.size(), 1u);
  const VideoPage& paused = atKey(0);
  EXPECT_EQ(textArea(paused), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4",
                                                        "line 5", "line 6", "line 7", "line 8"}));
  EXPECT_EQ(pageText(paused, 18, 29, 53), prompt);
  EXPECT_TRUE(halt.pending()) << "lines 9 and 10 came after the pause";

  halt.haltPause();
  const VideoPage& last = atKey(1);
  EXPECT_EQ(textArea(last), (std::vector<std::string>{"line 4", "line 5", "line 6", "line 7",
                                                      "line 8", "line 9", "line 10", ""}));
  EXPECT_EQ(pageText(last, 18, 29, 53), prompt);
}

TEST_F(HaltWindowTest, ThePauseDropsTypedAheadKeysAndIgnoresCtrlBreak) {
  halt.haltWindow("one line\r\n");
  // The first two keys count as typed ahead and are dropped; the idle step separates them from
  // Enter, which answers the pause. The last key must stay unread.
  keys.play({WaitStep::key(0x1E61), WaitStep::key(0x3062), WaitStep::idleWithBreak(1),
             WaitStep::key(0x1C0D), WaitStep::key(0x2D78)});
  halt.haltPause();
  EXPECT_EQ(screen.lastKey(), enterKey);
  EXPECT_EQ(keys.stepsLeft(), 1u);
  EXPECT_TRUE(breaks.pending()) << "the Ctrl-Break is left for later";
}

TEST(HeadlessHaltWindowTest, PausesEndAtOnce) {
  HeadlessRunScreen headless;
  HaltWindow halt(headless.screen);
  // The eighth of the nine line feeds pauses inside haltWindow, and haltPause then waits once
  // more; no key is scripted here for either.
  halt.haltWindow(std::string(9, '\n'));
  halt.haltPause();
  EXPECT_FALSE(halt.pending());
}

TEST(MonochromeHaltWindowTest, KeepsTheTextAreaInTheMappedColour) {
  VideoPage page;
  VideoState state;
  // Set before the HaltWindow is built, since its constructor already maps the colour of the blank
  // text area; the fixture would build it too early.
  state.monochromeMapping = true;
  CountingOutput output;
  Display display(page, state, &output);
  SteppingClock clock;
  FakeBreaks breaks;
  SteppedKeys keys(page, clock, breaks);
  Screen screen(display, keys, clock, nullptr, breaks);
  HaltWindow halt(screen);
  keys.play(keysAfterPauses(1));
  // Without a line feed nothing scrolls, so apart from the x the corners checked below still come
  // from the constructor's blank cells.
  halt.haltWindow("x");
  halt.haltPause();
  ASSERT_EQ(keys.seen.size(), 1u);
  for (const int row : {10, 17}) {
    EXPECT_EQ(keys.seen[0].cell(row, 12).attribute, 0x0F);
    EXPECT_EQ(keys.seen[0].cell(row, 70).attribute, 0x0F);
  }
}

}  // namespace
}  // namespace tkrx
