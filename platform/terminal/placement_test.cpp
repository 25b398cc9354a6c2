/*
 * Checks the placement arithmetic on plain numbers, with no terminal; table cases carry a name
 * that a failed expectation prints before the loop goes on.
 */
#include "platform/terminal/placement.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(TerminalPlacementTest, WindowStartsAtTheRowOrScrollsToFit) {
  // Row 25 of 50 fits as it is, so the offset is 25 - 11 = 14. From row 50 the top can be no lower
  // than 36: 14 lines scroll and the offset is 25. First row 26 of 25 is what rowBelowCursor gives
  // for text on the last row.
  const struct {
    const char* name;
    int firstRow, rows, scroll, offset;
  } cases[] = {
      {"80x25 cursor at the top", 1, 25, 0, -10},
      {"80x25 cursor in the middle", 13, 25, 2, 0},
      {"80x25 cursor at the bottom", 25, 25, 14, 0},
      {"80x24 cursor at the top", 1, 24, 0, -10},
      {"80x24 cursor at the bottom", 24, 24, 14, -1},
      {"132x50 cursor at the top", 1, 50, 0, -10},
      {"132x50 cursor in the middle", 25, 50, 0, 14},
      {"132x50 cursor at the bottom", 50, 50, 14, 25},
      {"exactly 15 rows", 15, 15, 14, -10},
      {"below the last row after text", 26, 25, 15, 0},
      {"12 rows: row 25 on the last row", 12, 12, 11, -13},
      {"12 rows, cursor at the top", 1, 12, 0, -13},
  };
  for (const auto& c : cases) {
    const InlinePlacement placement = placeWindow(c.firstRow, c.rows);
    EXPECT_EQ(placement.scroll, c.scroll) << c.name;
    EXPECT_EQ(placement.offset, c.offset) << c.name;
  }
}

TEST(TerminalPlacementTest, CursorAfterTextStartsTheWindowOnTheNextRow) {
  EXPECT_EQ(rowBelowCursor(7, 1), 7);
  EXPECT_EQ(rowBelowCursor(7, 12), 8);
}

TEST(TerminalPlacementTest, OverlayKeepsTheWindowsRowsWhenThePageFits) {
  // A negative offset would push display row 1 off the top, so -10 on 50 rows becomes 50 - 25 =
  // 25; on 24 rows the fallback is -1 again.
  const struct {
    const char* name;
    int windowOffset, rows, offset;
  } cases[] = {
      {"80x25 at the bottom", 0, 25, 0},           {"80x24", -1, 24, -1},
      {"132x50 window in the middle", 14, 50, 14}, {"132x50 window at the top", -10, 50, 25},
      {"132x50 window at the bottom", 25, 50, 25}, {"12 rows", -13, 12, -13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(overlayOffset(c.windowOffset, c.rows), c.offset) << c.name;
  }
}

}  // namespace
}  // namespace tkrx
