#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/port_fake.h"
#include "platform/terminal/presenter.h"
#include "platform/video_test_support.h"

namespace tkrx {
namespace {

// A window as the main screen has one: rows 11 to 23, all 80 columns.
VideoPage windowPage() {
  VideoPage page;
  for (int row = 11; row <= 23; ++row) {
    putPageText(page, row, 1, "w" + std::to_string(row) + std::string(77, '='));
  }
  return page;
}

std::string windowRow(int row, int columns) {
  std::string text = "w" + std::to_string(row) + std::string(77, '=');
  return text + blanks(columns - 80);
}

// Every line the shell printed before the run, in order: in the scrollback or on
// the screen above the window ("line 7", whatever the width).
void expectShellTextKept(const FakeTerminal& terminal, int lines, int windowTop) {
  std::vector<std::string> rows = terminal.scrollback;
  const auto screen = terminal.screen();
  rows.insert(rows.end(), screen.begin(), screen.begin() + (windowTop - 1));
  std::vector<std::string> seen;
  for (const std::string& row : rows) {
    if (row.starts_with("line ")) {
      seen.push_back(row.substr(0, row.find('.')));
    }
  }
  std::vector<std::string> expected;
  for (int line = 1; line <= lines; ++line) {
    expected.push_back("line " + std::to_string(line));
  }
  EXPECT_EQ(seen, expected);
}

TEST(TerminalPresenterPlacementTest, WindowBelowTheCursorShellTextInTheScrollback) {
  const struct {
    int columns, rows, cursorRow;
    int windowTop;  // the terminal row of display row 11
  } cases[] = {
      {80, 25, 2, 2},   {80, 25, 13, 11}, {80, 25, 25, 11},  {80, 24, 2, 2},    {80, 24, 12, 10},
      {80, 24, 24, 10}, {132, 50, 2, 2},  {132, 50, 25, 25}, {132, 50, 50, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + ", cursor on row " +
                 std::to_string(c.cursorRow));
    FakeTerminal terminal(c.rows, c.columns, c.cursorRow);
    TerminalPresenter presenter(terminal, {true, true});
    const VideoPage page = windowPage();
    presenter.syncPage(page);
    expectShellTextKept(terminal, c.cursorRow - 1, c.windowTop);
    for (int row = 11; row <= 23; ++row) {
      EXPECT_EQ(terminal.row(c.windowTop + row - 11), windowRow(row, c.columns));
    }
    // The shell goes on at display row 25, column 1.
    EXPECT_EQ(terminal.cursorRow(), c.windowTop + 14);
    EXPECT_EQ(terminal.restore, "\x1b[0m\x1b[" + std::to_string(c.windowTop + 14) + ";1H\x1b[?25h");
  }
}

TEST(TerminalPresenterPlacementTest, NoAnswerMeansTheCursorIsAtTheBottom) {
  FakeTerminal terminal(30, 80, 3);
  terminal.answers = false;
  TerminalPresenter presenter(terminal, {true, true});
  presenter.syncPage(windowPage());
  EXPECT_EQ(terminal.row(16), windowRow(11, 80));
  expectShellTextKept(terminal, 2, 16);
  EXPECT_EQ(terminal.scrollback.size(), 14u);
}

TEST(TerminalPresenterPlacementTest, TooSmallTerminalShowsWhatFitsAndANotice) {
  const struct {
    int columns, rows, cursorRow;
    int firstShownRow;  // the display row on terminal row 1
  } cases[] = {{60, 25, 25, 1}, {80, 12, 12, 14}, {40, 10, 1, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    FakeTerminal terminal(c.rows, c.columns, c.cursorRow);
    TerminalPresenter presenter(terminal, {true, true});
    VideoPage page = windowPage();
    presenter.syncPage(page);
    const std::string notice = TerminalPresenter::tooSmallNotice(c.columns);
    EXPECT_EQ(terminal.row(c.rows).substr(0, notice.size()), notice);
    const int shown = std::max(c.firstShownRow, 11);
    EXPECT_EQ(terminal.row(shown - c.firstShownRow + 1), windowRow(shown, 80).substr(0, c.columns));
    // The notice stays while the window changes.
    putPageText(page, 23, 1, "changed");
    presenter.syncPage(page);
    EXPECT_EQ(terminal.row(c.rows).substr(0, notice.size()), notice);
  }
}

// The notice is said whole in any width, in a shorter form where the long one does not fit.
TEST(TerminalPresenterPlacementTest, TooSmallNoticeFitsTheWidth) {
  const struct {
    int columns;
    std::string_view notice;
  } cases[] = {
      {80, "Terminal too small: the window needs 80 x 15"},
      {44, "Terminal too small: the window needs 80 x 15"},
      {43, "Too small: the window needs 80 x 15"},
      {40, "Too small: the window needs 80 x 15"},
      {30, "Too small: needs 80 x 15"},
      {20, "Needs 80 x 15"},
      {10, "80 x 15"},
      {5, "80 x "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalPresenter::tooSmallNotice(c.columns), c.notice) << c.columns;
  }
  EXPECT_EQ(TerminalPresenter::tooSmallNotice(80, 25), "Terminal too small: this needs 80 x 25");
  EXPECT_EQ(TerminalPresenter::tooSmallNotice(30, 24), "Too small: this needs 80 x 24");
}

// A popup higher than the terminal (help from row 1) stands a row higher, and the last row
// says what it needs, on its own; the page fits again once the terminal grows.
TEST(TerminalPresenterPlacementTest, APopupCutShortSaysSoBelowIt) {
  for (const int rows : {20, 12}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    FakeTerminal terminal(rows, 80, rows);
    TerminalPresenter presenter(terminal, {true, true});
    VideoPage page = windowPage();
    presenter.syncPage(page);
    presenter.beginOverlay(page);
    for (int row = 1; row <= 25; ++row) {
      putPageText(page, row, 1, "h" + std::to_string(row) + std::string(77, '-'));
    }
    presenter.syncPage(page);
    EXPECT_EQ(terminal.row(rows),
              TerminalPresenter::tooSmallNotice(80, 25) +
                  std::string(80 - TerminalPresenter::tooSmallNotice(80, 25).size(), ' '));
    EXPECT_EQ(terminal.row(rows - 1).substr(0, 4), "h25-");
    const std::string firstShown = "h" + std::to_string(25 - rows + 2) + "-";
    EXPECT_EQ(terminal.row(1).substr(0, firstShown.size()), firstShown);
    // A change of the page's last row leaves the notice alone.
    putPageText(page, 25, 1, "changed");
    presenter.syncPage(page);
    EXPECT_EQ(terminal.row(rows).substr(0, 18), "Terminal too small");
    terminal.resize(25, 80);
    presenter.syncPage(page);
    EXPECT_EQ(terminal.row(1).substr(0, 3), "h1-");
    EXPECT_EQ(terminal.row(25).substr(0, 7), "changed");
  }
}

// The shell goes on below the notice, not over it.
TEST(TerminalPresenterPlacementTest, TheShellGoesOnBelowTheNotice) {
  FakeTerminal terminal(25, 60, 25);
  TerminalPresenter presenter(terminal, {true, true});
  presenter.syncPage(windowPage());
  EXPECT_EQ(terminal.restore, "\x1b[0m\x1b[25;1H\r\n\x1b[?25h");
  terminal.send(terminal.restore);
  EXPECT_EQ(terminal.row(24).substr(0, 44), TerminalPresenter::tooSmallNotice(60));
  EXPECT_EQ(terminal.cursorRow(), 25);
}

// Popups cover the whole page on the alternate screen: where the window is, when the
// page fits so, else with row 25 on the last row.
TEST(TerminalPresenterPlacementTest, OverlayPagePlacement) {
  const struct {
    int rows, cursorRow;
    int pageTop;  // the terminal row of display row 1 on the alternate screen
  } cases[] = {{25, 25, 1}, {50, 25, 15}, {50, 2, 26}, {24, 24, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, cursor on row " + std::to_string(c.cursorRow));
    FakeTerminal terminal(c.rows, 80, c.cursorRow);
    TerminalPresenter presenter(terminal, {true, true});
    VideoPage page = windowPage();
    presenter.syncPage(page);
    presenter.beginOverlay(page);
    putPageText(page, 2, 1, "help row 2");
    presenter.syncPage(page);
    ASSERT_TRUE(terminal.onAlternate());
    EXPECT_EQ(terminal.row(c.pageTop + 1).substr(0, 10), "help row 2");
    EXPECT_EQ(terminal.row(c.pageTop + 10), windowRow(11, 80));
    EXPECT_EQ(terminal.restore.substr(0, 8), "\x1b[?1049l");
  }
}

// The shell's text around the window must survive a window that comes and goes.
TEST(TerminalPresenterOverlayTest, OverlayLeavesTheNormalScreenAlone) {
  FakeTerminal terminal(25, 80, 25);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = windowPage();
  presenter.syncPage(page);
  const auto before = terminal.screen();

  presenter.beginOverlay(page);
  putPageText(page, 5, 3, "help");
  putPageText(page, 20, 1, "MAIN");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(5).substr(0, 8), "  help  ");
  for (int column = 3; column <= 6; ++column) {
    page.restoreCell(5, column, Cell{}, false);
  }
  presenter.endOverlay(page);
  EXPECT_FALSE(terminal.onAlternate());
  auto expected = before;
  expected[19].replace(0, 4, "MAIN");
  EXPECT_EQ(terminal.screen(), expected);
  EXPECT_EQ(terminal.cursorRow(), 25);
}

// One window going away under another (help going from topic to topic): the
// cells it gives back show nothing on the alternate screen.
TEST(TerminalPresenterOverlayTest, CellsGivenBackDuringAnOverlayGoBlank) {
  FakeTerminal terminal(25, 80, 25);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = windowPage();
  presenter.beginOverlay(page);
  putPageText(page, 5, 3, "help");
  presenter.syncPage(page);
  ASSERT_EQ(terminal.row(5).substr(0, 6), "  help");
  for (int column = 3; column <= 6; ++column) {
    page.restoreCell(5, column, Cell{}, false);
  }
  presenter.syncPage(page);
  EXPECT_TRUE(terminal.onAlternate());
  EXPECT_EQ(terminal.row(5), blanks(80));
  EXPECT_EQ(terminal.row(11), windowRow(11, 80));
  presenter.beginOverlay(page);
  presenter.endOverlay(page);
  EXPECT_TRUE(terminal.onAlternate()) << "nested overlays stay on the alternate screen";
  presenter.endOverlay(page);
  EXPECT_FALSE(terminal.onAlternate());
  EXPECT_EQ(terminal.row(11), windowRow(11, 80));
}

// A cell the alternate screen showed blank, once given back, is drawn when it is written again
// with what it held before.
TEST(TerminalPresenterOverlayTest, ACellGivenBackAndWrittenAgainIsShownAgain) {
  FakeTerminal terminal(25, 80, 25);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = windowPage();
  presenter.beginOverlay(page);
  putPageText(page, 5, 3, "help");
  presenter.syncPage(page);
  for (int column = 3; column <= 6; ++column) {
    page.restoreCell(5, column, page.cell(5, column), false);
  }
  presenter.syncPage(page);
  ASSERT_EQ(terminal.row(5), blanks(80));
  putPageText(page, 5, 3, "help");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(5).substr(0, 6), "  help");
}

TEST(TerminalPresenterOverlayTest, BlankDarkensAndUnblankRestores) {
  FakeTerminal terminal(25, 80, 25);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = windowPage();
  presenter.syncPage(page);
  const auto before = terminal.screen();
  presenter.blank();
  EXPECT_EQ(terminal.row(11), blanks(80));
  putPageText(page, 11, 1, "MAIN");
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(11), blanks(80));
  presenter.beginOverlay(page);
  putPageText(page, 10, 1, "prompt");
  presenter.unblank(page);
  EXPECT_TRUE(terminal.onAlternate()) << "the overlay stays";
  EXPECT_EQ(terminal.row(10).substr(0, 6), "prompt");
  presenter.endOverlay(page);
  auto expected = before;
  expected[10].replace(0, 4, "MAIN");
  EXPECT_EQ(terminal.screen(), expected);
}

TEST(TerminalPresenterWideTest, RowsOfTheWindowAreBlankRightOfColumn80) {
  FakeTerminal terminal(25, 100, 1);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = windowPage();
  presenter.syncPage(page);
  EXPECT_EQ(terminal.row(2), windowRow(12, 100));
  EXPECT_EQ(terminal.row(14), std::string(100, '~')) << "a row the window does not use";
  putPageText(page, 12, 1, "again");
  terminal.takeSent();
  presenter.syncPage(page);
  EXPECT_EQ(terminal.takeSent().find("\x1b[K"), std::string::npos) << "erased once";
}

// After a resize the cursor, which stayed at display row 25, tells where the window
// went; what the terminal moved below the window's first row is erased and the window
// drawn again, the shell's text kept. Narrower than the window, the terminal may have
// wrapped its rows anywhere: the whole screen goes up into the scrollback and the window
// starts on the top row.
TEST(TerminalPresenterResizeTest, WindowFoundAgainByTheCursor) {
  const struct {
    int rows, columns;
    int windowTop;
  } cases[] = {{30, 80, 11}, {20, 80, 6}, {25, 100, 11}, {16, 60, 1}, {25, 79, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    FakeTerminal terminal(25, 80, 25);
    TerminalPresenter presenter(terminal, {true, true});
    VideoPage page = windowPage();
    presenter.syncPage(page);
    terminal.resize(c.rows, c.columns);
    presenter.syncPage(page);
    EXPECT_EQ(terminal.row(c.windowTop),
              windowRow(11, 80).substr(0, c.columns) + blanks(std::max(0, c.columns - 80)));
    EXPECT_EQ(terminal.cursorRow(), c.windowTop + 14);
    expectShellTextKept(terminal, 24, c.windowTop);
  }
}

// Once the terminal was narrower than the window, every later resize may bring wrapped
// copies of it back into view (tmux does, from the scrollback): each starts from a screen
// scrolled away, so that one window shows and nothing else.
TEST(TerminalPresenterResizeTest, AfterANarrowTerminalEveryResizeShowsOneWindowAlone) {
  FakeTerminal terminal(25, 80, 25);
  TerminalPresenter presenter(terminal, {true, true});
  const VideoPage page = windowPage();
  presenter.syncPage(page);
  const struct { int rows, columns; } steps[] = {{25, 79}, {25, 80}, {20, 60}, {30, 80}, {25, 80}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.columns) + "x" + std::to_string(step.rows));
    terminal.resize(step.rows, step.columns);
    presenter.syncPage(page);
    // Display row 11 on the top row; the notice on display row 25 while too narrow.
    for (int row = 1; row <= step.rows; ++row) {
      const int display = row + 10;
      const bool noticeRow = display == 25 && step.columns < 80;
      const char* first = display <= 23 ? "w" : noticeRow ? "T" : " ";
      EXPECT_EQ(terminal.row(row).substr(0, 1), first) << "row " << row;
    }
    EXPECT_EQ(terminal.cursorRow(), 15);
  }
  expectShellTextKept(terminal, 24, 1);
}

// Ctrl-Z: the display brought up to date, the terminal given back below the window;
// after fg the window is drawn whole again below the shell's lines.
TEST(TerminalPresenterSuspendTest, SuspensionAndResumption) {
  for (const bool inOverlay : {false, true}) {
    SCOPED_TRACE(inOverlay ? "with a popup up" : "at the main window");
    FakeTerminal terminal(40, 80, 5);
    TerminalPresenter presenter(terminal, {true, true});
    VideoPage page = windowPage();
    presenter.syncPage(page);
    if (inOverlay) {
      presenter.beginOverlay(page);
      putPageText(page, 3, 1, "help");
      presenter.syncPage(page);
    }
    putPageText(page, 22, 1, "latest");
    terminal.clock += 1;
    presenter.pageChanged(page);  // too soon to be shown
    terminal.changes.suspending = true;
    presenter.syncPage(page);
    ASSERT_EQ(terminal.suspensions, 1);
    // The normal screen as it was before the popup, or up to date without one.
    const auto& stopped = terminal.screenAtSuspension;
    EXPECT_EQ(stopped[5 + 11 - 1].substr(0, 6), inOverlay ? "w22===" : "latest");
    EXPECT_EQ(stopped[0], terminal.shellLine(1));
    EXPECT_EQ(stopped[4], windowRow(11, 80));

    EXPECT_EQ(terminal.onAlternate(), inOverlay);
    if (inOverlay) {
      EXPECT_EQ(terminal.row(3 + 22 - 11).substr(0, 4), "help") << "the popup drawn again";
      presenter.endOverlay(page);
    }
    // The shell printed two lines below the window, from display row 25 on.
    EXPECT_EQ(terminal.row(5 + 14 + 1), "[1]+ Stopped" + blanks(68));
    EXPECT_EQ(terminal.row(5 + 14 + 2), "# fg" + blanks(76));
    EXPECT_EQ(terminal.row(22), windowRow(11, 80)) << "the window again below the shell's lines";
    EXPECT_EQ(terminal.row(22 + 11).substr(0, 6), "latest");
    EXPECT_EQ(terminal.cursorRow(), 22 + 14);
  }
}

// Continued after a stop by someone else's hand: the cursor hidden, the window drawn
// again below wherever the cursor stands.
TEST(TerminalPresenterSuspendTest, ResumptionHidesTheCursorAndRepaintsBelowIt) {
  FakeTerminal terminal(40, 80, 5);
  TerminalPresenter presenter(terminal, {true, true});
  const VideoPage page = windowPage();
  presenter.syncPage(page);
  terminal.send("\r\n\r\n");
  terminal.takeSent();
  terminal.changes.resumed = true;
  terminal.changes.resized = true;
  presenter.syncPage(page);
  EXPECT_EQ(terminal.takeSent().substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(terminal.row(5 + 14 + 2), windowRow(11, 80));
}

}  // namespace
}  // namespace tkrx
