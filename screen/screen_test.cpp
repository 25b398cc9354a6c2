/*
 * Checks the screen's fields, its waits for keys, help on F1, the blanking of an idle display and
 * the beep, with fakes for the keyboard, clock and speaker. The field tests open the main form,
 * write by field name and read back by name or by cell, so their rows, columns and widths follow
 * that form's layout. The wait and beep tests script the keys or the clock, because readKey loops
 * until a key with a meaning comes and beep until enough ticks have passed.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/keys_fake.h"
#include "platform/speaker_fake.h"
#include "platform/video_fake.h"
#include "platform/video_test_support.h"
#include "screen/error_beep.h"
#include "screen/main_screen.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// Notes how far the display was brought up to date when a key was read.
class WatchingKeys final : public KeySource {
 public:
  explicit WatchingKeys(const CountingOutput& output) : output_(output) {}
  bool keyWaiting(int) override { return true; }
  KeyWord readKeyWord() override {
    // Copied at the moment of the read, so a sync that came only afterwards would not show.
    syncsAtRead = output_.syncs;
    return 0x1C0D;
  }
  std::uint8_t shiftState() override { return 0; }

  // Tells "no key was read" from a read before any sync, which would leave 0.
  int syncsAtRead = -1;

 private:
  const CountingOutput& output_;
};

// Each test gets a new screen, with no form open until it calls open().
class ScreenTest : public ::testing::Test, protected HeadlessScreen {
 protected:
  void open() { screen.openScreen(MainScreen); }

  // Both ends are included: 60 to 60 is one character.
  std::string displayText(int row, int from, int to) const {
    return pageText(display.page(), row, from, to);
  }
};

TEST_F(ScreenTest, LongTextIsCutToTheField) {
  open();
  const std::string name(40, 'N');
  screen.showField(InputFileField, TextValue(name));
  EXPECT_EQ(screen.fieldText(InputFileField).view(), std::string(30, 'N'));
  // The field covers columns 30 to 59, so column 60 is the first that an uncut text would reach.
  EXPECT_EQ(displayText(15, 60, 60), " ");

  screen.showField(MessageLine, TextValue(std::string(300, 'q')));
  // The field's 76 cells are columns 3 to 78, between a blank and the frame on each side; the
  // other 224 characters are dropped.
  EXPECT_EQ(displayText(21, 1, 80), "\xBA " + std::string(76, 'q') + " \xBA");
}

TEST_F(ScreenTest, ShortTextIsPaddedWithBlanksInTheFieldColour) {
  open();
  screen.showField(InputFileField, TextValue(std::string(30, 'N')));
  screen.showField(InputFileField, TextValue("Q.T"));
  EXPECT_EQ(screen.fieldText(InputFileField).view(), "Q.T" + std::string(27, ' '));
  // The padding goes out in the same write as the text, so the blanks carry the field's attribute
  // too.
  for (int column = 30; column <= 59; ++column) {
    EXPECT_EQ(display.page().cell(15, column).attribute, 0x1E) << column;
  }
}

TEST_F(ScreenTest, ShorterTextBlanksTheRestOfTheField) {
  open();
  screen.showField(RemoveSpacesField, TextValue("YES"));
  screen.showField(RemoveSpacesField, TextValue("NO"));
  EXPECT_EQ(screen.fieldText(RemoveSpacesField).view(), "NO ");

  screen.showField(MessageLine, TextValue("ERROR 2 FILE NOT FOUND"));
  // An empty text is padded to the full 76 blanks, so showing one clears the field.
  screen.showField(MessageLine, TextValue(""));
  EXPECT_EQ(screen.fieldText(MessageLine).view(), std::string(76, ' '));
}

TEST_F(ScreenTest, ZeroByteLeavesItsCell) {
  open();
  screen.showField(HintLine, TextValue("ABC"));
  // The s suffix makes a std::string of three characters, with the 0x00 among them.
  screen.showField(HintLine, TextValue("X\0Z"s));
  // B remains from the first text; the fourth cell is padding, a real blank that overwrites.
  EXPECT_EQ(screen.fieldText(HintLine).view().substr(0, 4), "XBZ ");
}

TEST_F(ScreenTest, FieldsNeedAnOpenFormAndAKnownName) {
  const std::uint64_t before = display.page().version();
  // With no form open findField gives nullptr, and writeField returns before it touches the
  // display.
  screen.showField(MessageLine, TextValue("hello"));
  EXPECT_EQ(display.page().version(), before);
  EXPECT_TRUE(screen.fieldText(MessageLine).empty());

  open();
  const std::uint64_t opened = display.page().version();
  screen.showField("NoSuchField", TextValue("hello"));
  EXPECT_EQ(display.page().version(), opened);
}

// Fields shown held against the same shown at once: texts as wide as their field, which the
// display may hold, among shorter and longer ones, a 0x00 that leaves its cell, and other
// fields between.
struct FieldStep {
  // A view keeps the address of the name as given, which is what showFieldHeld's fast path
  // compares instead of the characters.
  std::string_view field;
  std::string text;
};

enum class Shown { held, atOnce };

// Plays the steps on a screen of its own and returns the whole page, so that a write straying
// outside its field shows up as well.
std::vector<Cell> cellsAfterFields(const std::vector<FieldStep>& steps, Shown how) {
  HeadlessScreen shown;
  shown.screen.openScreen(MainScreen);
  for (const FieldStep& step : steps) {
    if (how == Shown::held) {
      shown.screen.showFieldHeld(step.field, step.text);
    } else {
      shown.screen.showField(step.field, step.text);
    }
  }
  std::vector<Cell> cells;
  for (int row = 1; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      // A text still held must be in the page by now, or the last step of a case would be missing.
      cells.push_back(shown.display.page().cell(row, column));
    }
  }
  return cells;
}

TEST(ShowFieldHeldTest, AsShowField) {
  const std::string wide(76, 'W');
  const std::string other(76, 'O');
  // 40 + 1 + 35 make 76, the field's width, so the text with the 0x00 can take the fast path too.
  const std::string withZero = std::string(40, 'Z') + '\0' + std::string(35, 'Z');
  // The first text for a field goes through writeField, which remembers the field; a second of
  // exactly its width can then skip the search. SHORT and the 82 characters of wide + "LONGER"
  // fall back to writeField. InputFileField in between replaces the remembered field, while
  // NoSuchField leaves it as it was.
  const std::vector<std::vector<FieldStep>> cases = {
      {{MessageLine, wide}, {MessageLine, other}},
      {{MessageLine, wide}, {MessageLine, "SHORT"}},
      {{MessageLine, "SHORT"}, {MessageLine, wide}},
      {{MessageLine, wide}, {MessageLine, wide + "LONGER"}},
      {{MessageLine, other}, {MessageLine, withZero}},
      {{MessageLine, wide}, {InputFileField, std::string(30, 'I')}, {MessageLine, other}},
      {{InputFileField, std::string(30, 'I')}, {InputFileField, std::string(30, 'J')}},
      {{MessageLine, wide}, {"NoSuchField", other}, {MessageLine, other}},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    EXPECT_EQ(cellsAfterFields(cases[n], Shown::held), cellsAfterFields(cases[n], Shown::atOnce))
        << "case " << n;
  }
}

TEST_F(ScreenTest, F1WithABlankTopicEndsTheWait) {
  // The screen refers to this member, so the assignment replaces the script it reads.
  keys = ScriptedKeys({{0x3B00, 0}});
  // No form was opened, so the topic is empty; this screen has no help either, and each of the two
  // alone makes waitKey return F1.
  EXPECT_EQ(screen.helpTopic(), "");
  EXPECT_EQ(screen.waitKey(), f1Key);
  EXPECT_EQ(screen.lastKey(), f1Key);
}

// Stands in for help: notes each time it is shown and reads one key there.
class HelpThatReadsAKey final : public HelpShower {
 public:
  void setHelpFile(std::string_view name) override { file = name; }
  void showHelp(HelpKeys& keys, int row, int column, int width, std::string_view topic) override {
    shown.push_back(std::string(topic) + " at " + std::to_string(row) + "," +
                    std::to_string(column) + "," + std::to_string(width));
    // Goes through the screen's own readKey, so it uses up the next scripted key.
    keys.readKey();
  }

  std::string file;
  std::vector<std::string> shown;
};

// F1 and Shift+F1 show help on the open form's topic; the keys read in help do
// not answer the wait, which goes on after it.
TEST(ScreenHelpTest, F1WithATopicShowsHelpAndTheWaitGoesOn) {
  VideoPage page;
  VideoState state;
  Display display(page, state, nullptr);
  // The second and fourth words are read inside help, after F1 and Shift+F1; only the fifth
  // answers the wait.
  ScriptedKeys keys({{0x3B00, 0}, {0x1C0D, 0}, {0x5400, leftShiftHeld}, {0x1C0D, 0}, {0x2D78, 0}});
  FakeClock clock({1994, 3, 15, 16, 30, 0});
  FakeBreaks breaks;
  HelpThatReadsAKey help;
  Screen screen(display, keys, clock, nullptr, breaks, &help);
  screen.setHelpFile("TKRX.HLP");
  screen.openScreen(MainScreen);
  EXPECT_EQ(screen.waitKey(), KeyCode{'x'});
  EXPECT_EQ(help.file, "TKRX.HLP");
  EXPECT_EQ(help.shown, (std::vector<std::string>{"HELP1 at 1,1,0", "HELP1 at 1,1,0"}));
}

TEST_F(ScreenTest, KeysWithoutMeaningAreSkipped) {
  // The first three words translate to noKey, so readKey drops them and leaves lastKey alone.
  keys = ScriptedKeys({{0x0100, altHeld}, {0x4C00, 0}, {0x0000, 0}, {0x1E61, 0}});
  EXPECT_EQ(screen.waitKey(), 'a');
  EXPECT_EQ(screen.lastKey(), 'a');
}

TEST(HeadlessRunScreenTest, EveryWaitEndsWithEsc) {
  HeadlessRunScreen headless;
  headless.screen.openScreen(MainScreen);
  EXPECT_EQ(headless.screen.waitKey(), escKey);
  EXPECT_EQ(headless.screen.readKey(), escKey);
}

TEST(ScreenWaitTest, DisplayIsUpToDateBeforeTheWait) {
  VideoPage page;
  VideoState state;
  CountingOutput output;
  Display display(page, state, &output);
  WatchingKeys keys(output);
  SteppingClock clock;
  FakeBreaks breaks;
  Screen screen(display, keys, clock, nullptr, breaks);
  EXPECT_EQ(screen.waitKey(), enterKey);
  // waitKey syncs the page before it calls readKey, so the count is already 1 at the read.
  EXPECT_EQ(keys.syncsAtRead, 1);
}

struct IdleCase {
  const char* name;
  std::uint32_t startTicks;
  std::vector<WaitStep> steps;
  KeyCode answer;
  // How often the display goes dark, and equally how often a key lights it again.
  int blanks;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails.
void PrintTo(const IdleCase& c, std::ostream* out) {
  *out << c.name;
}

class IdleBlankingTest : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleBlankingTest, BlanksAfterTheTimeoutAndDropsTheKeyThatLightsIt) {
  const IdleCase& idle = GetParam();
  VideoPage page;
  VideoState state;
  CountingOutput output;
  Display display(page, state, &output);
  SteppingClock clock(idle.startTicks);
  FakeBreaks breaks;
  SteppedKeys keys(page, clock, breaks);
  Screen screen(display, keys, clock, nullptr, breaks);
  keys.play(idle.steps);
  EXPECT_EQ(screen.readKey(), idle.answer);
  EXPECT_EQ(screen.lastKey(), idle.answer);
  EXPECT_EQ(output.blanks, idle.blanks);
  EXPECT_EQ(output.unblanks, idle.blanks);
  EXPECT_TRUE(state.displayOn);
}

// 'a' is typed after the idle time, then 'b'.
std::vector<WaitStep> idleThenAB(std::uint32_t ticks) {
  // Below the timeout 'a' is the answer; once the display is dark, 'a' only lights it and 'b'
  // answers.
  return {WaitStep::idle(ticks), WaitStep::key(0x1E61), WaitStep::key(0x3062)};
}

// readKey compares with >=, so 10919 ticks do not blank and 10920 do. Over midnight, a start of
// ticksPerDay - 20 and a wrapped reading of 10900 still make 10920 in ticksSince. 5000 + 5000 +
// 920 reach it as well, since polls without a key do not reset idleSince_. In the last case a key
// does reset it, so two waits of 10000 stay below the timeout.
INSTANTIATE_TEST_SUITE_P(
    Waits, IdleBlankingTest,
    ::testing::Values(IdleCase{"JustShort", 1000, idleThenAB(10919), 'a', 0},
                      IdleCase{"TimeoutReached", 1000, idleThenAB(10920), 'b', 1},
                      IdleCase{"OverMidnight", ticksPerDay - 20, idleThenAB(10920), 'b', 1},
                      IdleCase{"IdleInSeveralPolls",
                               1000,
                               {WaitStep::idle(5000), WaitStep::idle(5000), WaitStep::idle(920),
                                WaitStep::key(0x1E61), WaitStep::key(0x3062)},
                               'b',
                               1},
                      // Idle time counts from the start of each wait for a key.
                      IdleCase{"KeyWithoutMeaningRestartsTheCount",
                               1000,
                               {WaitStep::idle(10000), WaitStep::key(0x0100, altHeld),
                                WaitStep::idle(10000), WaitStep::key(0x1E61)},
                               'a',
                               0}));

struct BeepCase {
  const char* name;
  int frequency;
  int hundredths;
  int rings;
  // hundredths * 10 / 55, rounded down: 16 gives 160 / 55 = 2, and 100 gives 1000 / 55 = 18.
  std::uint32_t ticksWaited;
};

void PrintTo(const BeepCase& c, std::ostream* out) {
  *out << c.name;
}

class BeepTest : public ::testing::TestWithParam<BeepCase> {};

TEST_P(BeepTest, RingsFromHundredHertzAndWaitsTheTicks) {
  VideoPage page;
  VideoState state;
  Display display(page, state, nullptr);
  // Starts one tick before midnight and moves on at every look, so the wait crosses midnight and
  // the loop in beep ends.
  SteppingClock clock(ticksPerDay - 1, 1);
  FakeBreaks breaks;
  SteppedKeys keys(page, clock, breaks);
  CountingSpeaker speaker;
  Screen screen(display, keys, clock, &speaker, breaks);
  screen.beep(GetParam().frequency, GetParam().hundredths);
  EXPECT_EQ(speaker.rings, GetParam().rings);
  // front() and back() need a reading, so the test stops here without one.
  ASSERT_FALSE(clock.readings.empty());
  const std::uint32_t waited = (clock.readings.back() - clock.readings.front()) % ticksPerDay;
  EXPECT_EQ(waited, GetParam().ticksWaited);
}

INSTANTIATE_TEST_SUITE_P(Tones, BeepTest,
                         ::testing::Values(BeepCase{"ErrorBeep", errorBeepFrequency,
                                                    errorBeepHundredths, 1, 2},
                                           BeepCase{"HundredHertz", 100, 16, 1, 2},
                                           BeepCase{"BelowHundredHertzOnlyWaits", 99, 16, 0, 2},
                                           BeepCase{"OneSecond", 1000, 100, 1, 18}));

TEST(HeadlessBeepTest, IsSilentAndDoesNotWait) {
  HeadlessScreen headless;
  headless.screen.beep(errorBeepFrequency, errorBeepHundredths);
  // Without a speaker beep returns before it looks at the clock, so no readings means no wait.
  EXPECT_TRUE(headless.clock.readings.empty());
}

}  // namespace
}  // namespace tkrx
