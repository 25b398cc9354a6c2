/*
 * Runs Screen's stop prompt against scripted key waits and compares the page with the one that
 * stood before it. The fixture opens the main screen and reads one key, which gives each test a
 * known page and last key. Most tests then go through answer(), which plays the steps, raises a
 * break and lets checkBreak open the prompt. keys.seen holds the page as it was at each key read,
 * so the window can be examined after the prompt has closed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/video_test_support.h"
#include "screen/main_screen.h"
#include "screen/program_exit.h"
#include "screen/screen.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// The stop prompt over the main screen, after a key 'q' was read.
class StopPromptTest : public ::testing::Test, protected WatchedScreen {
 protected:
  StopPromptTest() {
    screen.openScreen(MainScreen);
    // The low byte 0x71 is 'q', the last key that going on must bring back.
    keys.play({WaitStep::key(0x1071)});
    screen.readKey();
    // A copy, taken before any window is drawn, for comparing after the prompt.
    before = page;
    // Forgets the read of 'q', so that seen[0] is the first read of the test itself.
    keys.seen.clear();
  }

  // The answer to the prompt after Ctrl-Break, from checkBreak; the status
  // when the program ends there.
  std::optional<int> answer(std::vector<WaitStep> steps) {
    // The steps must be in place before checkBreak, which does not return until the prompt has its
    // answer.
    keys.play(std::move(steps));
    breaks.press();
    try {
      screen.checkBreak();
    } catch (const ProgramExit& exit) {
      // Quitting leaves stopPrompt as an exception; its status becomes the result, while an empty
      // result means that the prompt went on.
      return exit.status();
    }
    return std::nullopt;
  }

  VideoPage before;
};

TEST_F(StopPromptTest, ShowsTheWindowOverTheMainScreen) {
  answer({WaitStep::key(0x1C0D)});
  ASSERT_EQ(keys.seen.size(), 1u);
  const VideoPage& shown = keys.seen[0];
  // The box covers rows 10 to 16 and columns 16 to 65. Its shadow is in column 66 from row 11
  // down, so the corner row still has a blank there.
  EXPECT_EQ(pageText(shown, 10, 16, 17), "\xC9\xCD");
  EXPECT_EQ(pageText(shown, 10, 64, 66), "\xCD\xBB\x20");
  // The title has 18 characters and starts at 16 + (50 - 18 + 1) / 2 = 32; the range takes one
  // blank on either side.
  EXPECT_EQ(pageText(shown, 11, 31, 50), " Program Stop  v3.0 ");
  EXPECT_EQ(pageText(shown, 13, 35, 46), " Ctrl-Break ");
  // 44 characters in the 46 columns from 18 start at 18 + (46 - 44 + 1) / 2 = 19.
  EXPECT_EQ(pageText(shown, 15, 18, 63), " Press Esc to quit program, Enter to continue ");
  EXPECT_EQ(pageText(shown, 16, 16, 16), "\xC8");
  EXPECT_EQ(pageText(shown, 16, 65, 66), "\xBC\xB0");
  EXPECT_EQ(pageText(shown, 17, 17, 18), "\xB0\xB0");
  EXPECT_EQ(shown.cell(17, 16), before.cell(17, 16)) << "the shadow row starts one column in";
  EXPECT_EQ(shown.cell(13, 36).attribute, 0x4F);
  EXPECT_EQ(shown.cell(15, 19).attribute, 0x4F);
}

TEST_F(StopPromptTest, OtherKeysBeepAndThePromptStays) {
  // Shift+Enter has the same key word as Enter, so just the shift state tells the two apart. The
  // last Enter closes the prompt.
  EXPECT_EQ(
      answer({WaitStep::key(0x2D78), WaitStep::key(0x1C0D, leftShiftHeld), WaitStep::key(0x1C0D)}),
      std::nullopt);
  EXPECT_EQ(speaker.rings, 2) << "x and Shift+Enter";
  EXPECT_EQ(keys.seen.size(), 3u);
}

TEST_F(StopPromptTest, EnterGoesOnWithTheScreenAndLastKeyAsBefore) {
  // The rounds share one fixture, so each also relies on the round before having put the page and
  // the last key back.
  for (const WaitStep enter :
       {WaitStep::key(0x1C0D), WaitStep::key(0x1C0A, ctrlHeld), WaitStep::key(0xE00D)}) {
    SCOPED_TRACE(enter.word);
    EXPECT_EQ(answer({enter}), std::nullopt);
    EXPECT_TRUE(samePage(page, before));
    EXPECT_EQ(screen.lastKey(), 'q');
    EXPECT_EQ(speaker.rings, 0);
  }
}

TEST_F(StopPromptTest, EscQuitsWithStatusZeroAndTheScreenBack) {
  // 0x1011 with Ctrl is Ctrl+Q. The quit branch restores the cells before it throws, so the page
  // is back when answer() catches the exit.
  for (const WaitStep quit : {WaitStep::key(escKeyWord), WaitStep::key(escKeyWord, ctrlHeld),
                              WaitStep::key(0x1011, ctrlHeld)}) {
    SCOPED_TRACE(quit.word);
    EXPECT_EQ(answer({quit}), 0);
    EXPECT_TRUE(samePage(page, before));
  }
}

TEST_F(StopPromptTest, ASecondBreakWhileItWaitsEndsTheProgramAtOnce) {
  // The exit comes out of waitKey and passes by restoreArea, which is why the window is still
  // there. The Enter after it is never reached.
  EXPECT_EQ(answer({WaitStep::idleWithBreak(1), WaitStep::key(0x1C0D)}), 0);
  EXPECT_TRUE(keys.seen.empty()) << "no key was read";
  EXPECT_EQ(pageText(page, 13, 36, 45), "Ctrl-Break") << "the window stays on the display";
}

TEST_F(StopPromptTest, ABreakWhileBlankedLightsTheDisplayFirst) {
  // The first idle step blanks the display, the break lights it and opens the prompt, Enter closes
  // that, and 'a' goes to the readKey that was waiting all along.
  keys.play({WaitStep::idle(10920), WaitStep::idleWithBreak(1), WaitStep::key(0x1C0D),
             WaitStep::key(0x1E61)});
  EXPECT_EQ(screen.readKey(), 'a') << "the key after the prompt is not dropped";
  EXPECT_EQ(output.blanks, 1);
  EXPECT_EQ(output.unblanks, 1);
  ASSERT_EQ(keys.seen.size(), 2u);
  EXPECT_EQ(pageText(keys.seen[0], 13, 36, 45), "Ctrl-Break");
}

TEST_F(StopPromptTest, IdleTimeCountsAgainAfterThePrompt) {
  // Without a fresh start the idle time would add up to 21500, and even the 9000 in the prompt and
  // the 2000 after it make 11000, more than what blanks the display in the test before.
  keys.play({WaitStep::idle(10000), WaitStep::idleWithBreak(500), WaitStep::idle(9000),
             WaitStep::key(0x1C0D), WaitStep::idle(2000), WaitStep::key(0x1E61)});
  EXPECT_EQ(screen.readKey(), 'a');
  EXPECT_EQ(output.blanks, 0);
}

TEST_F(StopPromptTest, HeldBreaksWaitForTheFirstCheckAfterTheHold) {
  keys.play({WaitStep::key(0x1C0D)});
  breaks.press();
  {
    // The hold lasts to the end of this block; the break pressed before it stays pending through
    // the check inside.
    const BreakHold hold(screen);
    screen.checkBreak();
    EXPECT_TRUE(keys.seen.empty());
    EXPECT_TRUE(breaks.pending());
  }
  screen.checkBreak();
  EXPECT_EQ(keys.seen.size(), 1u);
  // stopPrompt takes the break before it draws, so the same break does not open a second prompt.
  EXPECT_FALSE(breaks.pending());
}

// One case: the text handed to stopPrompt, and the first column and characters expected in row 13.
struct PromptText {
  const char* name;
  std::string given;
  int column;
  std::string shown;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its bytes.
void PrintTo(const PromptText& c, std::ostream* out) {
  *out << c.name;
}

class PromptTextTest : public StopPromptTest, public ::testing::WithParamInterface<PromptText> {};

TEST_P(PromptTextTest, IsCutTrimmedAndCentred) {
  keys.play({WaitStep::key(0x1C0D)});
  // Called directly, without a break, since checkBreak gives no way to choose the text.
  screen.stopPrompt(GetParam().given);
  ASSERT_EQ(keys.seen.size(), 1u);
  const VideoPage& shown = keys.seen[0];
  const int length = static_cast<int>(GetParam().shown.size());
  const int column = GetParam().column;
  // The blank on each side shows that nothing is left of what was trimmed or cut. For the longest
  // text the range is columns 17 to 64, the whole interior.
  EXPECT_EQ(pageText(shown, 13, column - 1, column + length), " " + GetParam().shown + " ");
}

// "abc" starts at 18 + (46 - 3 + 1) / 2 = 40. The s suffix keeps the 0x00 and what follows it in
// the string. The long text has 48 characters and loses the last two, which fills the row from
// column 18.
INSTANTIATE_TEST_SUITE_P(
    Texts, PromptTextTest,
    ::testing::Values(PromptText{"CtrlBreak", "Ctrl-Break", 36, "Ctrl-Break"},
                      PromptText{"ZerosBlanksAndControlsTrimmed", "  \0abc \t\b\r\n"s, 40, "abc"},
                      PromptText{"InnerBlankKept", "a b", 40, "a b"},
                      PromptText{"LongTextCut", std::string(40, 'x') + "12345678", 18,
                                 std::string(40, 'x') + "123456"}));

}  // namespace
}  // namespace tkrx
