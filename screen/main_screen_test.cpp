/*
 * Draws MainScreen through openScreen on a headless display and compares the page with a picture
 * of the window. Two tables hold the picture, one for the characters and one for the colour class
 * of each cell, and expectWindow walks both together. Other tests check that the rest of the
 * display stays untouched, and that opening sets the help topic and clears the last key. Each test
 * gets a fresh fixture, so no page or key script is shared.
 */
#include "screen/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "screen/screen.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

// The window as it must look, display rows 11 to 23, with the box characters
// written as they look and turned into code page 437 below.
const char* const windowText[] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║      Norvane's - TKRX v3.0                                                   ║",
    "║                                                                              ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║      Compuserve Input File=                                        F1 Help   ║",
    "║     Quicken Output File(1)=                                                  ║",
    "║ Spreadsheet Output File(2)=                                    Remove Spaces ║",
    "║  Metastock Output File (3)=                                                  ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║  Ticker   Volume     High       Low      Last     Change    Update           ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// W is 0x1F (frame and labels), Y is 0x1E (the fields and the painted cells).
const char* const windowColours[] = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWYYYWWWWWWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWW",
    "WWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWW",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
};

// With 13 rows from row 11 the window ends in row 23; row 24 is the first below it.
constexpr int windowTop = 11;
constexpr int windowRows = 13;

// Box characters of the fixture and their code page 437 bytes.
const std::pair<std::string_view, char> boxCharacters[] = {
    {"╔", '\xC9'}, {"═", '\xCD'}, {"╗", '\xBB'}, {"║", '\xBA'}, {"╟", '\xC7'},
    {"─", '\xC4'}, {"╢", '\xB6'}, {"╚", '\xC8'}, {"╝", '\xBC'},
};

// Replaces each listed box character, three bytes in UTF-8, by its single byte and copies other
// bytes unchanged. A frame row of 80 box characters shrinks from 240 bytes to 80, so an index into
// the result is the display column less one. A multibyte character missing from the table would
// stay several bytes long and fail the length check in expectWindow.
std::string toCodePage437(std::string_view text) {
  std::string bytes;
  while (!text.empty()) {
    bool matched = false;
    for (const auto& [utf8, byte] : boxCharacters) {
      if (text.starts_with(utf8)) {
        bytes += byte;
        text.remove_prefix(utf8.size());
        matched = true;
        break;
      }
    }
    if (!matched) {
      bytes += text.front();
      text.remove_prefix(1);
    }
  }
  return bytes;
}

class MainScreenTest : public ::testing::Test, protected HeadlessScreen {
 protected:
  // What the shell left on the display before the program started.
  void fillWithShellOutput() {
    for (int row = 1; row <= displayRows; ++row) {
      for (int column = 1; column <= displayColumns; ++column) {
        page.setCell(row, column, shellCell(row, column));
      }
    }
  }

  // Gives each column of a row a different character, as 80 columns fit in the cycle of 90: codes
  // run from 33 to 122, and row 1, column 1 gives 33 + 8 = 41, a ')'. None is a blank, so a
  // cleared or shifted cell shows up.
  static Cell shellCell(int row, int column) {
    return Cell{static_cast<std::uint8_t>('!' + (row * 7 + column) % 90), 0x07};
  }

  void expectWindow(std::uint8_t frameColour, std::uint8_t fieldColour) const {
    for (int windowRow = 1; windowRow <= windowRows; ++windowRow) {
      const std::string text = toCodePage437(windowText[windowRow - 1]);
      // Keeps the indexing below in range. A failed ASSERT returns from this function only; the
      // calling test goes on.
      ASSERT_EQ(text.size(), 80u) << "fixture row " << windowRow;
      const std::string_view colours = windowColours[windowRow - 1];
      ASSERT_EQ(colours.size(), 80u) << "fixture row " << windowRow;
      for (int column = 1; column <= displayColumns; ++column) {
        const std::uint8_t colour = colours[column - 1] == 'Y' ? fieldColour : frameColour;
        // The cast keeps box bytes such as 0xC9 from turning negative where char is signed.
        const Cell expected{static_cast<std::uint8_t>(text[column - 1]), colour};
        EXPECT_EQ(display.page().cell(windowTop + windowRow - 1, column), expected)
            << "window row " << windowRow << ", column " << column;
      }
    }
  }
};

TEST_F(MainScreenTest, DrawsTheWindowInColour) {
  screen.openScreen(MainScreen);
  expectWindow(0x1F, 0x1E);
}

TEST_F(MainScreenTest, DrawsTheWindowInMonochrome) {
  // Set before the window is drawn; both colours then come out as 0x0F, so Y and W cells look the
  // same.
  state.monochromeMapping = true;
  screen.openScreen(MainScreen);
  expectWindow(0x0F, 0x0F);
}

TEST_F(MainScreenTest, LeavesTheRestOfTheDisplayAlone) {
  fillWithShellOutput();
  screen.openScreen(MainScreen);
  // Rows 10 and 24 border the window, where a drawing one row too tall or misplaced would show
  // first.
  for (int row : {1, 5, 10, 24, 25}) {
    for (int column = 1; column <= displayColumns; ++column) {
      EXPECT_EQ(display.page().cell(row, column), shellCell(row, column)) << row << "," << column;
    }
  }
  // The window must also cover the shell text under its blank cells.
  expectWindow(0x1F, 0x1E);
}

TEST_F(MainScreenTest, NeverWritesAboveOrBelowTheWindow) {
  screen.openScreen(MainScreen);
  for (int row = 1; row <= displayRows; ++row) {
    const bool inWindow = row >= windowTop && row < windowTop + windowRows;
    for (int column = 1; column <= displayColumns; ++column) {
      // Asks whether a cell was written, not what it holds, so a blank written over a blank
      // outside the window is caught too.
      EXPECT_EQ(display.page().written(row, column), inWindow) << row << "," << column;
    }
  }
}

TEST_F(MainScreenTest, OpeningSetsTheHelpTopicAndClearsLastKey) {
  // A key is read first so that lastKey holds something for openScreen to clear; the low byte 0x61
  // is 'a'.
  keys = ScriptedKeys({{0x1E61, 0}});
  EXPECT_EQ(screen.readKey(), 'a');
  screen.openScreen(MainScreen);
  EXPECT_EQ(screen.helpTopic(), "HELP1");
  EXPECT_EQ(screen.lastKey(), noKey);
}

}  // namespace
}  // namespace tkrx
