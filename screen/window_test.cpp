/*
 * Draws windows on a page with a known pattern and checks characters, attributes and written marks
 * cell by cell. The fixture's Display works on the page and state beside it, so tests change the
 * state or read the page directly. CountingOutput notes when an overlay begins and ends and the
 * page version at that moment, which lets the last test check the order of steps.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video_fake.h"
#include "platform/video_test_support.h"

namespace tkrx {
namespace {

// An attribute that no window here uses, so an untouched cell can be told from a drawn one.
constexpr std::uint8_t below = 0x34;

class WindowTest : public ::testing::Test {
 protected:
  // Rows 2 to 8 hold letters the program wrote; the rest was never written.
  WindowTest() {
    // The letter depends on the column alone, 'a' in column 1 and 'd' in column 4, so a cell that
    // moved sideways shows.
    for (int row = 2; row <= 8; ++row) {
      for (int column = 1; column <= displayColumns; ++column) {
        page.setCell(row, column, Cell{static_cast<std::uint8_t>('a' + (column - 1) % 26), below});
      }
    }
  }

  std::string characters(int row, int from, int to) const { return pageText(page, row, from, to); }
  std::vector<int> attributes(int row, int from, int to) const {
    return pageAttributes(page, row, from, to);
  }

  // A window of 4 rows and 10 columns at row 3, column 5, with a shadow.
  SavedCells drawSmallWindow(std::uint8_t frame, std::uint8_t interior) {
    return drawWindow(display, {3, 5, 4, 10}, frame, interior, "Hi", WindowStyle::shadow);
  }

  VideoPage page;
  VideoState state;
  CountingOutput output;
  // Declared last because members are built in order and this one takes the three above.
  Display display{page, state, &output};
};

TEST_F(WindowTest, FrameInteriorShadowAndTitle) {
  drawSmallWindow(0x1E, 0x4F);
  // Columns 4 to 16: one untouched cell either side of the window and its shadow.
  EXPECT_EQ(characters(2, 4, 16), "defghijklmnop");
  // The top row has no shadow: column 15, just right of the corner, still holds its 'o'.
  EXPECT_EQ(characters(3, 4, 16), "d\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBBop");
  EXPECT_EQ(characters(4, 4, 16), "d\xBA   Hi   \xBA\xB0p");
  EXPECT_EQ(characters(5, 4, 16), "d\xBA        \xBA\xB0p");
  EXPECT_EQ(characters(6, 4, 16), "d\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\xB0p");
  // The shadow row runs from column 6 to 15, so column 5, under the window's left edge, keeps its
  // 'e'.
  EXPECT_EQ(characters(7, 4, 16), "de\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0p");
  EXPECT_EQ(characters(8, 4, 16), "defghijklmnop");

  const int f = 0x1E, i = 0x4F, s = 0x07, b = below;
  // The title takes the frame's foreground over the interior's background.
  const int t = 0x4E;
  EXPECT_EQ(attributes(3, 4, 16), (std::vector<int>{b, f, f, f, f, f, f, f, f, f, f, b, b}));
  EXPECT_EQ(attributes(4, 4, 16), (std::vector<int>{b, f, i, i, i, t, t, i, i, i, f, s, b}));
  EXPECT_EQ(attributes(5, 4, 16), (std::vector<int>{b, f, i, i, i, i, i, i, i, i, f, s, b}));
  EXPECT_EQ(attributes(6, 4, 16), (std::vector<int>{b, f, f, f, f, f, f, f, f, f, f, s, b}));
  EXPECT_EQ(attributes(7, 4, 16), (std::vector<int>{b, b, s, s, s, s, s, s, s, s, s, s, b}));
}

TEST_F(WindowTest, TitleIsCentredRoundingRight) {
  // 50 - 18 leaves an even 32, so the title stands exactly in the middle, from column 32.
  drawWindow(display, {10, 16, 7, 50}, 0x4F, 0x4F, "Program Stop  v3.0", WindowStyle::shadow);
  EXPECT_EQ(characters(11, 31, 50), " Program Stop  v3.0 ");
  // 63 - 12 leaves an odd 51: 10 + 52 / 2 = 36, with 26 cells before the title and 25 after it.
  drawWindow(display, {8, 10, 12, 63}, 0x4F, 0x4F, "Program Halt", WindowStyle::shadow);
  EXPECT_EQ(characters(9, 35, 48), " Program Halt ");
}

TEST_F(WindowTest, PlainStyleHasNoShadow) {
  // Without a shadow the saved area is the box itself, and column 15 and row 7 keep their letters.
  const SavedCells saved = drawWindow(display, {3, 5, 4, 10}, 0x4F, 0x4F, "", WindowStyle::plain);
  EXPECT_EQ(saved.rows, 4);
  EXPECT_EQ(saved.columns, 10);
  EXPECT_EQ(characters(4, 5, 15), "\xBA        \xBAo");
  EXPECT_EQ(characters(7, 5, 15), "efghijklmno");
}

TEST_F(WindowTest, MonochromeMapsTheWindowColour) {
  // Set after the Display was built, which shows that the state is looked at when cells are
  // written.
  state.monochromeMapping = true;
  drawSmallWindow(0x4F, 0x4F);
  EXPECT_EQ(attributes(3, 5, 5), std::vector<int>{0x0F});
  // Columns 6 to 13 are interior and 14 is the frame, all mapped from 0x4F to 0x0F; the shadow's
  // 0x07 in column 15 stays as it is.
  EXPECT_EQ(attributes(4, 6, 15),
            (std::vector<int>{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x07}));
}

TEST_F(WindowTest, RestoreGivesBackExactlyWhatWasThere) {
  // The window reaches from written rows into rows the program never wrote.
  VideoPage before = page;
  // Five rows and a shadow make rows 6 to 11, of which 9 to 11 were never written. The columns
  // would reach 82 with the shadow, so 70 to 80 remain.
  const SavedCells saved =
      drawWindow(display, {6, 70, 5, 12}, 0x4F, 0x4F, "Wide", WindowStyle::shadow);
  EXPECT_EQ(saved.rows, 6);
  EXPECT_EQ(saved.columns, 11) << "clipped at column 80";
  // Shows that the window did mark a fresh row as written; otherwise the comparison of the marks
  // below would prove nothing.
  EXPECT_TRUE(page.written(10, 75));
  restoreArea(display, saved);
  // Goes over the whole page, not just the window, to catch a write outside the saved area too.
  for (int row = 1; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      EXPECT_EQ(page.cell(row, column), before.cell(row, column)) << row << "," << column;
      EXPECT_EQ(page.written(row, column), before.written(row, column)) << row << "," << column;
    }
  }
}

TEST_F(WindowTest, TheWindowIsAnOverlayUntilItIsRestored) {
  // The version tells whether cells were written between two moments.
  const std::uint64_t untouched = page.version();
  const SavedCells saved = drawSmallWindow(0x4F, 0x4F);
  EXPECT_EQ(output.begun, 1);
  EXPECT_EQ(output.versionAtBegin, untouched) << "the overlay begins before the window is drawn";
  EXPECT_EQ(output.ended, 0);
  restoreArea(display, saved);
  EXPECT_EQ(output.ended, 1);
  EXPECT_EQ(output.versionAtEnd, page.version()) << "the overlay ends after the cells are back";
}

}  // namespace
}  // namespace tkrx
