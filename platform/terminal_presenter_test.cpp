/*
 * Runs the presenter against a small in-memory terminal and checks both the exact bytes sent and
 * the picture they produce. Tests write cells into a VideoPage, call the presenter, and then read
 * the grid now shown or take the bytes sent since the last look. The normal grid starts full of
 * dots that stand for the shell's text, so a cell sent without need, or erased too widely, shows
 * up as a missing dot. Time moves only when a test changes the clock.
 */
#include "platform/terminal_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tkrx {
namespace {

// A small terminal: it keeps the bytes it was sent and plays the few sequences the
// presenter uses (CUP, SGR, ED 2, the alternate screen) onto two grids of text.
class FakeTerminal final : public TerminalPort {
 public:
  FakeTerminal(int rows, int columns) { resize(rows, columns); }

  void send(std::string_view bytes) override {
    ++sends;
    sent += bytes;
    play(bytes);
  }
  TerminalSize size() override { return size_; }
  std::uint64_t milliseconds() override { return clock; }
  TerminalChanges takeChanges() override {
    // Each change is reported once, as the presenter expects; otherwise every draw would repaint
    // everything.
    const TerminalChanges taken = changes;
    changes = {};
    return taken;
  }

  // The constructor comes through here too, so the first draw is told of a resize. The size
  // matches the one the presenter already has, so it erases nothing. Old text is not moved as a
  // real terminal might move it: both grids are simply refilled.
  void resize(int rows, int columns) {
    size_ = {rows, columns};
    changes.resized = true;
    // The shell's text: a dot in every cell of the normal screen.
    normal_.assign(rows, std::vector<std::string>(columns, "."));
    alternate_.assign(rows, std::vector<std::string>(columns, " "));
  }

  // The screen now shown, one text per row.
  std::vector<std::string> screen() const {
    std::vector<std::string> rows;
    for (const auto& row : onAlternate_ ? alternate_ : normal_) {
      std::string text;
      for (const std::string& cell : row) {
        text += cell;
      }
      rows.push_back(text);
    }
    return rows;
  }
  std::string row(int terminalRow) const { return screen()[terminalRow - 1]; }
  bool onAlternate() const { return onAlternate_; }
  // The bytes sent since the last call.
  std::string takeSent() { return std::exchange(sent, {}); }

  std::string sent;
  int sends = 0;
  std::uint64_t clock = 1000;
  TerminalChanges changes;

 private:
  void play(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      if (bytes[at] == '\x1b') {
        at = playSequence(bytes, at);
        continue;
      }
      std::size_t length = 1;
      // UTF-8 continuation bytes have the form 10xxxxxx and are joined to their lead byte, so a
      // three-byte glyph fills one cell.
      while (at + length < bytes.size() && (bytes[at + length] & 0xC0) == 0x80) {
        ++length;
      }
      // The column may stand one past the end after the last cell is filled, but writing there
      // fails the test: this terminal never wraps.
      ASSERT_LT(column_, size_.columns) << "written past the last column";
      grid()[row_][column_++] = std::string(bytes.substr(at, length));
      at += length;
    }
  }

  // Plays one sequence starting at its ESC and returns the index just past its final byte, the
  // first one in 0x40 to 0x7E. For "ESC [25;4H" the parameters are "25;4", which puts row_ at 24
  // and column_ at 3.
  std::size_t playSequence(std::string_view bytes, std::size_t at) {
    EXPECT_EQ(bytes[at + 1], '[');
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
      ++end;
    }
    const std::string parameters(bytes.substr(at + 2, end - at - 2));
    const char final = bytes[end];
    if (final == 'H') {
      const std::size_t semicolon = parameters.find(';');
      row_ = std::min(std::stoi(parameters.substr(0, semicolon)), size_.rows) - 1;
      column_ = std::min(std::stoi(parameters.substr(semicolon + 1)), size_.columns) - 1;
    } else if (parameters == "?1049" && final == 'h') {
      onAlternate_ = true;
      // Entering clears the alternate grid and leaves the normal one untouched, so its dots and
      // text are there again on return.
      alternate_.assign(size_.rows, std::vector<std::string>(size_.columns, " "));
    } else if (parameters == "?1049" && final == 'l') {
      onAlternate_ = false;
    } else if (parameters == "2" && final == 'J') {
      grid().assign(size_.rows, std::vector<std::string>(size_.columns, " "));
    } else if (parameters.empty() && final == 'J') {
      // Erases from the cursor to the end of its row, then the rows below in full.
      for (int row = row_; row < size_.rows; ++row) {
        const int from = row == row_ ? column_ : 0;
        for (int column = from; column < size_.columns; ++column) {
          grid()[row][column] = " ";
        }
      }
    } else {
      // Styles and cursor visibility are accepted without effect on the grid; a sequence the fake
      // does not know fails the test.
      EXPECT_TRUE(final == 'm' || parameters == "?25") << parameters << final;
    }
    return end + 1;
  }

  std::vector<std::vector<std::string>>& grid() { return onAlternate_ ? alternate_ : normal_; }

  TerminalSize size_;
  std::vector<std::vector<std::string>> normal_;
  std::vector<std::vector<std::string>> alternate_;
  bool onAlternate_ = false;
  int row_ = 0;
  int column_ = 0;
};

void writeText(VideoPage& page, int row, int column, std::string_view text,
               std::uint8_t attribute = 0x07) {
  // The cast keeps code page characters above 0x7F in the range 128 to 255 where char is signed.
  // The text must fit in the row, as the column just counts on.
  for (const char c : text) {
    page.setCell(row, column++, {static_cast<std::uint8_t>(c), attribute});
  }
}

std::string dots(int count) {
  return std::string(static_cast<std::size_t>(count), '.');
}

class TerminalPresenterTest : public ::testing::Test {
 protected:
  FakeTerminal terminal{25, 80};
  VideoPage page;
  // The traits are colour first, then UTF-8. The presenter asks the terminal for its size on
  // construction, so terminal must be declared before it.
  TerminalPresenter presenter{terminal, {true, true}};
};

TEST_F(TerminalPresenterTest, SendsOnlyWrittenCellsAsRuns) {
  writeText(page, 25, 1, "AB", 0x1F);
  writeText(page, 25, 4, "C", 0x1F);
  presenter.syncPage(page);
  // Attribute 0x1F is bright white (97) on blue (44). The unwritten column 3 breaks the run, so C
  // needs a new position but no new style.
  EXPECT_EQ(terminal.takeSent(), "\x1b[25;1H\x1b[0;97;44mAB\x1b[25;4HC");
  EXPECT_EQ(terminal.row(25), "AB.C" + dots(76));
  EXPECT_EQ(terminal.row(24), dots(80));
}

TEST_F(TerminalPresenterTest, SendsChangedCellsWithTheirStyle) {
  writeText(page, 21, 5, "ABCD");
  presenter.syncPage(page);
  terminal.takeSent();
  writeText(page, 21, 6, "xy");
  writeText(page, 21, 7, "y", 0x4E);
  presenter.syncPage(page);
  // Each draw starts without a known style, hence the leading reset. After that only differences
  // go out: 0x4E is yellow (93) on red (41). The unchanged A and D are not sent.
  EXPECT_EQ(terminal.takeSent(), "\x1b[21;6H\x1b[0;37;40mx\x1b[93;41my");
}

TEST_F(TerminalPresenterTest, UnchangedPageSendsNothing) {
  writeText(page, 13, 1, "Input file");
  presenter.syncPage(page);
  const int sends = terminal.sends;
  // Even if the page counts this as a change, the comparison finds equal cells and the buffer
  // stays empty.
  writeText(page, 13, 1, "Input file");
  presenter.syncPage(page);
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.sends, sends);
}

TEST_F(TerminalPresenterTest, BlankWrittenOverShellTextIsShown) {
  writeText(page, 25, 1, "A");
  presenter.syncPage(page);
  // A blank that was written belongs to the program and must hide the dot, while the unwritten
  // column 2 keeps its own.
  page.setCell(25, 3, Cell{});
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(25), "A. " + dots(77));
}

TEST_F(TerminalPresenterTest, UpdatesAtMostEvery16Milliseconds) {
  writeText(page, 21, 1, "one");
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.row(25 - 4).substr(0, 3), "one");
  writeText(page, 21, 1, "two");
  // The first update was at 1000, so 1015 is held back and 1016 goes through. The later syncPage
  // draws at once, within the same millisecond.
  terminal.clock += 15;
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "one");
  terminal.clock += 1;
  presenter.pageChanged(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "two");
  writeText(page, 21, 1, "six");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(21).substr(0, 3), "six");
}

TEST_F(TerminalPresenterTest, ShowsCodePageGlyphs) {
  writeText(page, 25, 1, "\xC9\xCD\xBB\xB0\x01");
  page.setCell(25, 6, {0x00, 0x07});
  presenter.syncPage(page);
  // Five glyphs and the blank shown for code 0 fill six columns, whatever their byte counts,
  // leaving 74 dots.
  EXPECT_EQ(terminal.row(25), "╔═╗░☺ " + dots(74));
}

TEST(TerminalPresenterTraitsTest, AsciiStandInsWithoutUtf8) {
  FakeTerminal terminal(25, 80);
  TerminalPresenter presenter(terminal, {true, false});
  VideoPage page;
  writeText(page, 25, 1, "\xC9\xCD\xBB\xB0\xBA\x82");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.takeSent(), "\x1b[25;1H\x1b[0;37;40m+-+#|e");
}

TEST(TerminalPresenterTraitsTest, MonochromeRenditions) {
  FakeTerminal terminal(25, 80);
  TerminalPresenter presenter(terminal, {false, true});
  VideoPage page;
  writeText(page, 25, 1, "a", 0x07);
  writeText(page, 25, 2, "b", 0x0F);
  writeText(page, 25, 3, "c", 0x70);
  writeText(page, 25, 4, "d", 0x01);
  writeText(page, 25, 5, "e", 0x00);
  presenter.syncPage(page);
  // Bright turns into bold, 0x70 into reverse and 0x01 into underline, each step switching off the
  // one before. Attribute 0x00 is invisible, so its "e" is sent as a space.
  EXPECT_EQ(terminal.takeSent(), "\x1b[25;1H\x1b[0ma\x1b[1mb\x1b[22;7mc\x1b[4;27md\x1b[24m ");
}

TEST(TerminalPresenterGeometryTest, PlacesTheDisplayAtTheBottomLeft) {
  const struct {
    int rows, columns;
    int firstRow;          // the terminal row of the first display row shown
    std::string_view top;  // how that row begins
  } cases[] = {
      {25, 80, 1, "1."},
      {24, 80, 1, "2."},
      {20, 60, 1, "6."},
      {40, 100, 16, "1."},
  };
  for (const auto& c : cases) {
    FakeTerminal terminal(c.rows, c.columns);
    TerminalPresenter presenter(terminal, {true, true});
    VideoPage page;
    for (int row = 1; row <= displayRows; ++row) {
      writeText(page, row, 1, std::to_string(row));
      writeText(page, row, 80, "|");
    }
    presenter.syncPage(page);
    const auto screen = terminal.screen();
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    EXPECT_EQ(screen[c.firstRow - 1].substr(0, c.top.size()), c.top);
    std::string bottom = "25" + dots(c.columns - 2);
    // The bar in column 80 is clipped on the 60-column terminal; on wider ones it stays in column
    // 80, not at the right edge.
    if (c.columns >= displayColumns) {
      bottom[displayColumns - 1] = '|';
    }
    EXPECT_EQ(screen.back(), bottom);
    if (c.firstRow > 1) {
      EXPECT_EQ(screen[c.firstRow - 2], dots(c.columns));
    }
  }
}

TEST_F(TerminalPresenterTest, ResizeRepaintsAtTheNewGeometry) {
  writeText(page, 25, 1, "bottom");
  writeText(page, 1, 1, "top");
  presenter.syncPage(page);
  terminal.resize(30, 90);
  presenter.catchUp();
  // Display row 1 was written, so erasing starts at terminal row 1 and spaces replace all the
  // dots.
  EXPECT_EQ(terminal.row(30), "bottom" + std::string(84, ' '));
  EXPECT_EQ(terminal.row(6), "top" + std::string(87, ' '));
}

// What the terminal moved of the old picture goes; the shell's text above the
// window stays.
TEST_F(TerminalPresenterTest, ResizeErasesFromTheWindowsFirstRowDown) {
  writeText(page, 20, 1, "window top");
  writeText(page, 25, 1, "bottom");
  presenter.syncPage(page);
  // The window's first row moves from 20 to 25. Erasing starts at the smaller, 20, which leaves
  // the dots in row 19.
  terminal.resize(30, 80);
  presenter.catchUp();
  EXPECT_EQ(terminal.row(19), dots(80));
  EXPECT_EQ(terminal.row(20), std::string(80, ' '));
  EXPECT_EQ(terminal.row(25), "window top" + std::string(70, ' '));
  EXPECT_EQ(terminal.row(30), "bottom" + std::string(74, ' '));
  // Shrinking from 30 to 20 rows moves the first row from 25 to 15, so row 14 is the last one
  // kept.
  terminal.resize(20, 80);
  presenter.catchUp();
  EXPECT_EQ(terminal.row(14), dots(80));
  EXPECT_EQ(terminal.row(15), "window top" + std::string(70, ' '));
}

// The shell's text around the window must survive a window that comes and goes.
TEST_F(TerminalPresenterTest, OverlayLeavesTheNormalScreenAlone) {
  writeText(page, 20, 1, "main window");
  presenter.syncPage(page);
  const auto before = terminal.screen();

  presenter.beginOverlay(page);
  EXPECT_TRUE(terminal.onAlternate());
  EXPECT_EQ(terminal.row(20).substr(0, 12), "main window ");
  EXPECT_EQ(terminal.row(5), std::string(80, ' '));
  writeText(page, 5, 3, "help");
  writeText(page, 20, 1, "MAIN");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(5).substr(0, 8), "  help  ");

  for (int column = 3; column <= 6; ++column) {
    // Handed back before the overlay ends, so the help text never reaches the normal screen.
    page.restoreCell(5, column, Cell{}, false);
  }
  presenter.endOverlay(page);
  EXPECT_FALSE(terminal.onAlternate());
  auto expected = before;
  // The copy of the normal screen still holds "main window", so the letters changed during the
  // overlay are brought over on return.
  expected[19].replace(0, 4, "MAIN");
  EXPECT_EQ(terminal.screen(), expected);

  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(5), dots(80));
  writeText(page, 5, 4, "x");
  presenter.syncPage(page);
  // Writing one cell must not bring back its neighbours, which the help text had used on the other
  // screen.
  EXPECT_EQ(terminal.row(5), "...x" + dots(76));
}

// One window going away under another (help going from topic to topic): the
// cells it gives back show nothing on the alternate screen.
TEST_F(TerminalPresenterTest, CellsGivenBackDuringAnOverlayGoBlank) {
  writeText(page, 25, 1, "main");
  presenter.syncPage(page);
  presenter.beginOverlay(page);
  writeText(page, 5, 3, "help");
  presenter.syncPage(page);
  ASSERT_EQ(terminal.row(5).substr(0, 6), "  help");
  for (int column = 3; column <= 6; ++column) {
    page.restoreCell(5, column, Cell{}, false);
  }
  presenter.syncPage(page);
  EXPECT_TRUE(terminal.onAlternate());
  EXPECT_EQ(terminal.row(5), std::string(80, ' '));
  EXPECT_EQ(terminal.row(25).substr(0, 4), "main");
}

TEST_F(TerminalPresenterTest, NestedOverlaysStayOnTheAlternateScreen) {
  writeText(page, 25, 1, "main");
  presenter.syncPage(page);
  presenter.beginOverlay(page);
  presenter.beginOverlay(page);
  // Depth goes from 2 to 1 here, so the alternate screen must stay until the second call.
  presenter.endOverlay(page);
  EXPECT_TRUE(terminal.onAlternate());
  presenter.endOverlay(page);
  EXPECT_FALSE(terminal.onAlternate());
  EXPECT_EQ(terminal.row(25), "main" + dots(76));
}

TEST_F(TerminalPresenterTest, BlankDarkensAndUnblankRestores) {
  writeText(page, 25, 1, "main");
  presenter.syncPage(page);
  const auto before = terminal.screen();
  presenter.blank();
  EXPECT_EQ(terminal.row(25), std::string(80, ' '));
  writeText(page, 25, 1, "MAIN");
  // Neither call may light the screen while it is blanked; the new text has to wait for unblank.
  presenter.pageChanged(page);
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(25), std::string(80, ' '));
  presenter.unblank(page);
  auto expected = before;
  expected[24].replace(0, 4, "MAIN");
  EXPECT_EQ(terminal.screen(), expected);
}

TEST_F(TerminalPresenterTest, BlankDuringAnOverlayKeepsTheOverlay) {
  writeText(page, 25, 1, "main");
  presenter.beginOverlay(page);
  writeText(page, 10, 1, "prompt");
  // The prompt was written but not drawn before blanking, so unblank has to draw it from the page.
  presenter.blank();
  EXPECT_EQ(terminal.row(25), std::string(80, ' '));
  presenter.unblank(page);
  EXPECT_TRUE(terminal.onAlternate());
  EXPECT_EQ(terminal.row(10).substr(0, 6), "prompt");
  EXPECT_EQ(terminal.row(25).substr(0, 4), "main");
}

TEST_F(TerminalPresenterTest, ResumeHidesTheCursorAndRepaints) {
  writeText(page, 25, 1, "main");
  presenter.beginOverlay(page);
  terminal.takeSent();
  // Set directly, without a resize, to test the resume path alone. The page is unchanged, yet it
  // must be sent in full after the cursor is hidden and the alternate screen entered again.
  terminal.changes.resumed = true;
  presenter.catchUp();
  EXPECT_EQ(terminal.takeSent(), "\x1b[?25l\x1b[0m\x1b[?1049h\x1b[25;1H\x1b[0;37;40mmain");
}

}  // namespace
}  // namespace tkrx
