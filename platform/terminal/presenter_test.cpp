/*
 * Drives the presenter against a fake terminal and checks either the exact bytes sent or the
 * screen they leave. A test changes cells of a VideoPage, hands the page to syncPage or
 * pageChanged, then reads takeSent for the bytes since the last take, or row for the result. In
 * the fixture the window is already placed, so display row 25 is also terminal row 25 and the
 * expected sequences can use page coordinates.
 */
#include "platform/terminal/presenter.h"
#include "platform/video_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/port_fake.h"

namespace tkrx {
namespace {

// The fake terminal shows '~' in cells nobody has written, so this is what must remain wherever
// the presenter sent nothing.
std::string stale(int count) {
  return std::string(static_cast<std::size_t>(count), '~');
}

// The cursor at the bottom of 80 x 25: the window ends up where the display is,
// rows 11 to 25, after the presenter has made room.
class TerminalPresenterTest : public ::testing::Test {
 protected:
  // The first sync places the window and makes room for it; its bytes are dropped so that each
  // test sees only its own.
  TerminalPresenterTest() {
    presenter.syncPage(page);
    terminal.takeSent();
  }

  // The presenter keeps a reference to the terminal, so the terminal is declared first and
  // outlives it.
  FakeTerminal terminal{25, 80, 25};
  VideoPage page;
  TerminalPresenter presenter{terminal, {true, true}};
};

// Column 3 was never written, so the run breaks there and C gets its own cursor move; the style,
// being the same, is not repeated.
TEST_F(TerminalPresenterTest, SendsOnlyWrittenCellsAsRuns) {
  putPageText(page, 25, 1, "AB", 0x1F);
  putPageText(page, 25, 4, "C", 0x1F);
  presenter.syncPage(page);
  // The cursor waits at display row 25, column 1, where the shell would go on.
  EXPECT_EQ(terminal.takeSent(), "\x1b[25;1H\x1b[0;97;44mAB\x1b[25;4HC\x1b[25;1H");
  EXPECT_EQ(terminal.row(25), "AB C" + blanks(76));
}

// Column 7 is written twice, yet only its final state goes out. A and D are unchanged and not
// sent, and the second style names just the colours that differ, without a reset.
TEST_F(TerminalPresenterTest, SendsChangedCellsWithTheirStyle) {
  putPageText(page, 21, 5, "ABCD");
  presenter.syncPage(page);
  terminal.takeSent();
  putPageText(page, 21, 6, "xy");
  putPageText(page, 21, 7, "y", 0x4E);
  presenter.syncPage(page);
  EXPECT_EQ(terminal.takeSent(), "\x1b[21;6H\x1b[0;37;40mx\x1b[93;41my\x1b[25;1H");
}

// Rewriting the same text must cost no send at all, not even one to park the cursor.
TEST_F(TerminalPresenterTest, UnchangedPageSendsNothing) {
  putPageText(page, 13, 1, "Input file");
  presenter.syncPage(page);
  const int sends = terminal.sends;
  putPageText(page, 13, 1, "Input file");
  presenter.syncPage(page);
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.sends, sends);
}

// With the cursor on row 1 nothing scrolls, so display row 25 is terminal row 15. Cell{} equals
// what the page held already: being written is what makes column 3 blank, while column 2 keeps its
// '~'.
TEST(TerminalPresenterStaleTextTest, BlankWrittenOverOldTextIsShown) {
  FakeTerminal terminal(25, 80, 1);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page;
  putPageText(page, 25, 1, "A");
  presenter.syncPage(page);
  page.setCell(25, 3, Cell{});
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(15), "A~ " + stale(77));
}

// At 15 ms "two" is held back, and it takes another call at 16 ms to show it. syncPage does not
// wait, so "six" appears with the clock unmoved.
TEST_F(TerminalPresenterTest, UpdatesAtMostEvery16Milliseconds) {
  putPageText(page, 21, 1, "one");
  terminal.clock += TerminalPresenter::minimumInterval;
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "one");
  putPageText(page, 21, 1, "two");
  terminal.clock += 15;
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "one");
  terminal.clock += 1;
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "two");
  putPageText(page, 21, 1, "six");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "six");
}

TEST_F(TerminalPresenterTest, ShowsCodePageGlyphs) {
  putPageText(page, 25, 1, "\xC9\xCD\xBB\xB0\x01");
  page.setCell(25, 6, {0x00, 0x07});
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(25), "╔═╗░☺ " + blanks(74));
}

// Display rows 1 to 10 belong to the shell on the normal screen.
TEST_F(TerminalPresenterTest, NeverWritesAboveTheWindow) {
  putPageText(page, 10, 1, "above");
  putPageText(page, 11, 1, "first");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(10), terminal.shellLine(24));
  EXPECT_EQ(terminal.row(11).substr(0, 5), "first");
}

// Returns what one sync sends for text on row 25 after the window is placed. The attributes repeat
// along the text, so one entry can serve all characters; the list must not be empty.
std::string sentFor(const TerminalTraits& traits, std::string_view text,
                    std::vector<std::uint8_t> attributes) {
  FakeTerminal terminal(25, 80, 25);
  TerminalPresenter presenter(terminal, traits);
  VideoPage page;
  presenter.syncPage(page);
  terminal.takeSent();
  for (std::size_t at = 0; at < text.size(); ++at) {
    page.setCell(25, static_cast<int>(at) + 1,
                 {static_cast<std::uint8_t>(text[at]), attributes[at % attributes.size()]});
  }
  presenter.syncPage(page);
  return terminal.takeSent();
}

// Traits made field by field: GCC 12 takes a braced one, its controls left to their defaults,
// for strings used uninitialized.
TerminalTraits traitsOf(bool colour, bool utf8, bool brightAsBold = false,
                        SgrRenditions renditions = {}) {
  TerminalTraits traits;
  traits.colour = colour;
  traits.utf8 = utf8;
  traits.brightAsBold = brightAsBold;
  traits.renditions = renditions;
  return traits;
}

// In monochrome, 0x00 hides its character, so the "e" goes out as a space. Without blink, 0x9F and
// 0x1F come to the same style, and no sequence stands between a and b.
TEST(TerminalPresenterTraitsTest, Renditions) {
  const struct {
    const char* name;
    TerminalTraits traits;
    std::string_view text;
    std::vector<std::uint8_t> attributes;
    std::string_view sent;
  } cases[] = {
      {"ASCII stand-ins without UTF-8",
       traitsOf(true, false),
       "\xC9\xCD\xBB\xB0\xBA\x82",
       {0x07},
       "\x1b[25;1H\x1b[0;37;40m+-+#|e\x1b[25;1H"},
      {"monochrome",
       traitsOf(false, true),
       "abcde",
       {0x07, 0x0F, 0x70, 0x01, 0x00},
       "\x1b[25;1H\x1b[0ma\x1b[1mb\x1b[22;7mc\x1b[4;27md\x1b[24m \x1b[25;1H"},
      {"sixteen colours",
       traitsOf(true, true, false),
       "ab",
       {0x1F, 0x17},
       "\x1b[25;1H\x1b[0;97;44ma\x1b[37mb\x1b[25;1H"},
      {"eight colours: bright is bold",
       traitsOf(true, true, true),
       "ab",
       {0x1F, 0x17},
       "\x1b[25;1H\x1b[0;37;44;1ma\x1b[22mb\x1b[25;1H"},
      {"no blink in the entry",
       traitsOf(true, true, false, {true, true, false, true}),
       "ab",
       {0x9F, 0x1F},
       "\x1b[25;1H\x1b[0;97;44mab\x1b[25;1H"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sentFor(c.traits, c.text, c.attributes), c.sent) << c.name;
  }
}

// A terminal's own control sequences are used where its entry has them.
TEST(TerminalPresenterTraitsTest, ControlsFromTheTerminalsEntry) {
  FakeTerminal terminal(25, 80, 25);
  TerminalTraits traits;
  traits.controls.resetAttributes = "\x1b[m";
  TerminalPresenter presenter(terminal, traits);
  VideoPage page;
  presenter.syncPage(page);
  terminal.takeSent();
  // The restore sequence leaves the alternate screen first, so that the cursor position after it
  // applies to the normal screen.
  presenter.beginOverlay(page);
  EXPECT_EQ(terminal.takeSent(), "\x1b[25;1H\x1b[m\x1b[?1049h");
  EXPECT_EQ(terminal.restore, "\x1b[?1049l\x1b[m\x1b[25;1H\x1b[?25h");
}

}  // namespace
}  // namespace tkrx
