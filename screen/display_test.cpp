/*
 * Checks what reaches the page when cells are written, held back, cleared, saved and put back, and
 * what the output is told of it. Most tests prepare the page directly, act through a Display, then
 * read the page again. Reading the raw page shows only what has already gone in, while reading
 * through display.page() first brings in a held write, so the choice of reader is part of what a
 * test proves. Held and headless writes are checked by making the same writes twice, once delayed
 * and once at once, and comparing the pages.
 */
#include "screen/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/video_fake.h"
#include "platform/video_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// Has neither intensity (0x08) nor blink (0x80) set and differs in its two colours, so each flag
// leaves a visible mark: swapped it is 0x43, blinking 0xB4.
constexpr std::uint8_t oldAttribute = 0x34;

// Gives each test a filled page with a display and a counting output on it. The display keeps
// references to the page and the state, so these are declared before it and outlive it.
class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() {
    // Every row holds the alphabet over and over, so moved or extra cells show.
    for (int row = 1; row <= displayRows; ++row) {
      for (int column = 1; column <= displayColumns; ++column) {
        // Goes past the display, so the output's counts still stand at 0 when a test begins.
        // Column 27 is an 'a' again and column 78 a 'z'.
        page.setCell(row, column,
                     Cell{static_cast<std::uint8_t>('a' + (column - 1) % 26), oldAttribute});
      }
    }
  }

  // Reads the raw page, not display.page(), so a write still held back does not show here.
  std::string characters(int row, int from, int to) const { return pageText(page, row, from, to); }
  std::vector<int> attributes(int row, int from, int to) const {
    return pageAttributes(page, row, from, to);
  }

  VideoPage page;
  VideoState state;
  CountingOutput output;
  Display display{page, state, &output};
};

struct WriteCase {
  const char* name;
  int count;
  std::uint8_t attribute;
  WriteFlags flags;
  // A string rather than a character pointer, so that a 0x00 inside the source counts as part of
  // it.
  std::string source;
  std::string characters;  // columns 1-8 afterwards; the write starts at column 2
  // Starts at column 1 and may be shorter than eight; only the columns listed are compared. The
  // lists run past the last cell written, to catch a write that goes too far.
  std::vector<int> attributes;
};

TEST_F(DisplayTest, WriteCellsFlags) {
  constexpr int o = oldAttribute;
  // Swapping trades the two three-bit colours and leaves intensity where it is: 0x1E is colour 6
  // with intensity on 1, which becomes 1 with intensity on 6, or 0x69. Without useAttribute the
  // same change is made to the cell's own attribute. Without a flag for it, a 0x00 in the source
  // ends the characters but not the colour, which still covers the whole count.
  const WriteCase cases[] = {
      {"given attribute", 2, 0x1E, useAttribute, "XY", "aXYdefgh", {o, 0x1E, 0x1E, o, o}},
      {"attribute kept", 2, 0x1E, 0, "XY", "aXYdefgh", {o, o, o, o}},
      {"swap given", 2, 0x1E, useAttribute | swapColours, "XY", "aXYdefgh", {o, 0x69, 0x69, o}},
      {"swap kept", 1, 0x1E, swapColours, "X", "aXcdefgh", {o, 0x43, o}},
      {"intensity", 1, 0x12, useAttribute | setIntensity, "X", "aXcdefgh", {o, 0x1A, o}},
      {"blink", 1, 0x12, useAttribute | setBlink, "X", "aXcdefgh", {o, 0x92, o}},
      {"blink on kept", 1, 0x12, setBlink, "X", "aXcdefgh", {o, 0xB4, o}},
      {"foreground only", 2, 0x1E, foregroundOnly, "XY", "aXYdefgh", {o, 0x3E, 0x3E, o}},
      {"transparent zero",
       3,
       0x1E,
       useAttribute | transparentZero,
       "X\0Y"s,
       "aXcYefgh",
       {o, 0x1E, o, 0x1E, o}},
      {"zero keeps the rest", 3, 0x1E, useAttribute, "X\0Y"s, "aXcdefgh", {o, 0x1E, 0x1E, 0x1E, o}},
      {"spaces after zero",
       4,
       0x1E,
       useAttribute | spacesAfterZero,
       "X\0Y"s,
       "aX   fgh",
       {o, 0x1E, 0x1E, 0x1E, 0x1E, o}},
      {"repeat after zero",
       4,
       0x1E,
       useAttribute | repeatAfterZero,
       "XY\0Z"s,
       "aXYYYfgh",
       {o, 0x1E, 0x1E, 0x1E, 0x1E, o}},
      {"source shorter than count",
       4,
       0x1E,
       useAttribute,
       "XY",
       "aXYdefgh",
       {o, 0x1E, 0x1E, 0x1E, 0x1E, o}},
      {"empty text lays colour", 3, 0x1E, useAttribute, "", "abcdefgh", {o, 0x1E, 0x1E, 0x1E, o}},
      {"count 0 up to the end", 0, 0x1E, useAttribute, "XYZ", "aXYZefgh", {o, 0x1E, 0x1E, 0x1E, o}},
      {"count 0 up to zero",
       0,
       0x1E,
       useAttribute | transparentZero,
       "XY\0Z"s,
       "aXYdefgh",
       {o, 0x1E, 0x1E, o}},
      {"count 0 empty", 0, 0x1E, useAttribute, "", "abcdefgh", {o, o}},
      {"pairs", 2, 0x00, cellPairs, "X\x1E\0\x4F"s, "aXcdefgh", {o, 0x1E, 0x4F, o}},
      {"pairs transparent",
       2,
       0x00,
       cellPairs | transparentZero,
       "X\x1E\0\x4F"s,
       "aXcdefgh",
       {o, 0x1E, o, o}},
      {"pairs count 0", 0, 0x00, cellPairs, "X\x1E", "abcdefgh", {o, o}},
      {"pairs cut at source end", 5, 0x00, cellPairs, "X\x1E", "aXcdefgh", {o, 0x1E, o}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int column = 1; column <= 8; ++column) {
      // The cases share row 3, so each must start from the same cells; no case writes beyond
      // column 6.
      page.setCell(3, column, Cell{static_cast<std::uint8_t>('a' + column - 1), oldAttribute});
    }
    display.writeCells(3, 2, c.count, c.attribute, c.flags, c.source);
    EXPECT_EQ(characters(3, 1, 8), c.characters);
    EXPECT_EQ(attributes(3, 1, static_cast<int>(c.attributes.size())), c.attributes);
  }
}

TEST_F(DisplayTest, WritingIsClippedAtColumn80) {
  // The X and Y land in columns 79 and 80. The Z is dropped and does not run on into row 4.
  display.writeCells(3, 79, 3, 0x1E, useAttribute, "XYZ");
  EXPECT_EQ(characters(3, 78, 80), "zXY");
  EXPECT_EQ(characters(4, 1, 1), "a");
  EXPECT_EQ(attributes(4, 1, 1), std::vector<int>{oldAttribute});
}

TEST_F(DisplayTest, PositionsOffTheDisplayWriteNothing) {
  // An unchanged version catches a write to any cell, wherever a wrong position might have put it.
  const std::uint64_t before = page.version();
  const int positions[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, 5}};
  for (const auto& position : positions) {
    display.writeCells(position[0], position[1], 5, 0x1E, useAttribute, "XYZ");
  }
  EXPECT_EQ(page.version(), before);
  EXPECT_EQ(output.changes, 0);
}

TEST_F(DisplayTest, OutputHearsOfEveryWrite) {
  display.writeCells(1, 1, 1, 0x1E, useAttribute, "X");
  display.clearWindow(2, 1, 2, 80, 0x1F);
  // One change for each call, not for each cell: the clearing alone covers 80 cells.
  EXPECT_EQ(output.changes, 2);
  display.syncPage();
  EXPECT_EQ(output.syncs, 1);
}

TEST_F(DisplayTest, AHeldWriteTakesThePlaceOfTheOneBefore) {
  display.writeCellsHeld(5, 1, 3, 0x1E, useAttribute, "ABC");
  display.writeCellsHeld(5, 1, 3, 0x1E, useAttribute, "DEF");
  // The order of the checks matters: up to here both writes are held, and the display.page() call
  // below puts the second one in, which gives the single change counted at the end.
  EXPECT_EQ(characters(5, 1, 3), "abc");
  EXPECT_EQ(output.changes, 0);
  EXPECT_EQ(pageText(display.page(), 5, 1, 3), "DEF");
  EXPECT_EQ(attributes(5, 1, 3), (std::vector<int>{0x1E, 0x1E, 0x1E}));
  EXPECT_EQ(output.changes, 1);
}

// Whatever else the display does, the held write is in the page first; only another held
// write to the same cells in the same way takes its place instead.
TEST_F(DisplayTest, AHeldWriteGoesInBeforeAnythingElse) {
  const std::vector<void (*)(Display&)> operations = {
      [](Display& d) { d.writeCells(9, 1, 1, 0x1E, useAttribute, "X"); },
      [](Display& d) { d.writeCellsHeld(9, 1, 1, 0x1E, useAttribute, "X"); },
      [](Display& d) { d.writeCellsHeld(5, 1, 3, 0x1E, useAttribute, "XYZ"); },
      [](Display& d) { d.clearWindow(9, 1, 9, 80, 0x1F); },
      [](Display& d) { d.saveCells(1, 1, 2, 2); },
      [](Display& d) { d.restoreCells(d.saveCells(9, 1, 1, 1)); },
      [](Display& d) { d.blankDisplay(); },
      [](Display& d) { d.unblankDisplay(); },
      [](Display& d) { d.syncPage(); },
      [](Display& d) { d.beginOverlay(); },
      [](Display& d) { d.endOverlay(); },
  };
  // Operation 2 is the held write to the same cells in the same way. It replaces DEF with XYZ and
  // stays held, so the page still shows abc.
  for (std::size_t n = 0; n < operations.size(); ++n) {
    // Also brings in whatever the operation before left held, so that nothing carries over into
    // this round.
    display.writeCells(5, 1, 3, oldAttribute, useAttribute, "abc");
    display.writeCellsHeld(5, 1, 3, 0x1E, useAttribute, "DEF");
    operations[n](display);
    // Read from the raw page on purpose: display.page() would put the held write in itself and
    // hide an operation that had not.
    EXPECT_EQ(characters(5, 1, 3), n == 2 ? "abc" : "DEF") << "operation " << n;
  }
}

TEST_F(DisplayTest, OutputHearsOfOneHeldWriteInEveryRowOfThem) {
  for (int n = 0; n < 3 * heldWritesLimit; ++n) {
    display.writeCellsHeld(5, 1, 1, 0x1E, useAttribute,
                           std::string(1, static_cast<char>('A' + n % 26)));
  }
  EXPECT_EQ(output.changes, 3);
  // The last of the 192 writes has n = 191, and 191 % 26 is 9, a 'J'. It is in the raw page
  // without any reader asking, because it completes the third run of 64.
  EXPECT_EQ(characters(5, 1, 1),
            std::string(1, static_cast<char>('A' + (3 * heldWritesLimit - 1) % 26)));
}

TEST_F(DisplayTest, MonochromeMapsGivenAttributesOnly) {
  // The display refers to this state, so the change counts from the next write on.
  state.monochromeMapping = true;
  display.writeCells(3, 1, 1, 0x1E, useAttribute, "X");
  display.writeCells(3, 2, 1, 0x1E, 0, "Y");
  display.writeCells(3, 3, 1, 0, cellPairs, "Z\x4F"s);
  // The middle cell keeps its own attribute, which is not mapped; the attribute in a pair is
  // mapped like a given one.
  EXPECT_EQ(attributes(3, 1, 3), (std::vector<int>{0x0F, oldAttribute, 0x0F}));
  EXPECT_EQ(display.mapColour(0x1F), 0x0F);
}

TEST_F(DisplayTest, ClearWindowTouchesOnlyTheWindow) {
  // Bottom and right belong to the window: rows 2 and 3, columns 3 and 4.
  display.clearWindow(2, 3, 3, 4, 0x1F);
  EXPECT_EQ(characters(1, 1, 6), "abcdef");
  EXPECT_EQ(characters(2, 1, 6), "ab  ef");
  EXPECT_EQ(characters(3, 1, 6), "ab  ef");
  EXPECT_EQ(characters(4, 1, 6), "abcdef");
  EXPECT_EQ(attributes(2, 2, 5), (std::vector<int>{oldAttribute, 0x1F, 0x1F, oldAttribute}));
}

TEST_F(DisplayTest, SavedCellsComeBackExactly) {
  page.setCell(5, 10, Cell{'Q', 0x70});
  // Rows 4 to 6 and columns 9 to 12. The Q stands where the alphabet has a 'j', so a cell put back
  // in the wrong place shows.
  const SavedCells saved = display.saveCells(4, 9, 3, 4);
  EXPECT_EQ(saved.cells.size(), 12u);
  display.clearWindow(1, 1, 25, 80, 0x4F);
  display.restoreCells(saved);
  EXPECT_EQ(characters(5, 8, 13), " iQkl ");
  EXPECT_EQ(characters(4, 9, 12), "ijkl");
  EXPECT_EQ(characters(6, 9, 12), "ijkl");
  EXPECT_EQ(characters(7, 9, 12), "    ");
  EXPECT_EQ(attributes(5, 9, 10), (std::vector<int>{oldAttribute, 0x70}));
}

TEST_F(DisplayTest, RestoredCellsAreUnwrittenWhereTheyWereBefore) {
  VideoPage fresh;
  Display blankDisplay(fresh, state, nullptr);
  const SavedCells saved = blankDisplay.saveCells(10, 10, 1, 2);
  blankDisplay.writeCells(10, 10, 2, 0x4F, useAttribute, "AB");
  // Read through the display, since without an output a write may still be waiting.
  ASSERT_TRUE(blankDisplay.page().written(10, 10));
  blankDisplay.restoreCells(saved);
  // Putting back the character and attribute is not enough: the written mark is saved with each
  // cell and must return too.
  EXPECT_FALSE(blankDisplay.page().written(10, 10));
  EXPECT_FALSE(blankDisplay.page().written(10, 11));
  EXPECT_EQ(blankDisplay.page().cell(10, 10), Cell{});
}

TEST_F(DisplayTest, SavedRectangleIsClippedToTheDisplay) {
  // Only rows 24 and 25 and columns 79 and 80 exist, which leaves 2 by 2 cells.
  const SavedCells saved = display.saveCells(24, 79, 5, 5);
  EXPECT_EQ(saved.rows, 2);
  EXPECT_EQ(saved.columns, 2);
  EXPECT_EQ(saved.cells.size(), 4u);
}

TEST_F(DisplayTest, BlankingGoesThroughTheOutputOnce) {
  display.blankDisplay();
  // The display is already off, so the output is not told a second time.
  display.blankDisplay();
  EXPECT_FALSE(state.displayOn);
  EXPECT_EQ(output.blanks, 1);
  display.unblankDisplay();
  display.unblankDisplay();
  EXPECT_TRUE(state.displayOn);
  EXPECT_EQ(output.unblanks, 1);
}

// The held write against its plain twin, the same writes made at once: after a held write, a
// second write to the same cells in every way but one property; the second takes the held
// write's place only where that shows the same cells as writing it after it. The attribute
// has neither intensity nor blink, so that setting either shows.
struct HeldWriteCase {
  // Names the one property that differs from firstHeldWrite; it also becomes the test's name.
  const char* changed;
  int row;
  int column;
  int count;
  std::uint8_t attribute;
  WriteFlags flags;
  std::string source;
};

// GoogleTest finds this by its name and argument type, and prints the case with it instead of its
// raw bytes.
void PrintTo(const HeldWriteCase& c, std::ostream* out) {
  *out << c.changed;
}

class WriteCellsHeldTest : public testing::TestWithParam<HeldWriteCase> {};

enum class Written { held, atOnce };

// Being constexpr, its text must fit in the string object itself; one long enough to need the heap
// would not compile.
constexpr HeldWriteCase firstHeldWrite{"", 5, 3, 4, 0x17, useAttribute, "ABCD"};

// Makes the first write and then the second on a fresh page, in one of the two ways, and returns
// the whole page row after row, so that a stray cell anywhere counts as a difference.
std::vector<Cell> cellsAfter(Written written, const HeldWriteCase& second) {
  VideoPage page;
  for (int row = 1; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      page.setCell(row, column,
                   Cell{static_cast<std::uint8_t>('a' + (column - 1) % 26), oldAttribute});
    }
  }
  VideoState state;
  Display display(page, state, nullptr);
  for (const HeldWriteCase* write : {&firstHeldWrite, &second}) {
    if (written == Written::held) {
      display.writeCellsHeld(write->row, write->column, write->count, write->attribute,
                             write->flags, write->source);
    } else {
      display.writeCells(write->row, write->column, write->count, write->attribute, write->flags,
                         write->source);
    }
  }
  std::vector<Cell> cells;
  for (int row = 1; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      // Going through display.page() matters: the last held write would otherwise be missing from
      // the result.
      cells.push_back(display.page().cell(row, column));
    }
  }
  return cells;
}

TEST_P(WriteCellsHeldTest, AsWriteCells) {
  EXPECT_EQ(cellsAfter(Written::held, GetParam()), cellsAfter(Written::atOnce, GetParam()));
}

// The cases that do not set every cell show why the held write must go in first. For "zero" the
// right result in columns 3 to 6 is WXCD; had the second write simply replaced the first, the
// page's old letters would show there as WXef.
INSTANTIATE_TEST_SUITE_P(
    OneChange, WriteCellsHeldTest,
    testing::Values(HeldWriteCase{"nothing", 5, 3, 4, 0x17, useAttribute, "ABCD"},
                    HeldWriteCase{"source", 5, 3, 4, 0x17, useAttribute, "WXYZ"},
                    HeldWriteCase{"row", 6, 3, 4, 0x17, useAttribute, "ABCD"},
                    HeldWriteCase{"column", 5, 4, 4, 0x17, useAttribute, "ABCD"},
                    HeldWriteCase{"shorter", 5, 3, 3, 0x17, useAttribute, "ABC"},
                    HeldWriteCase{"longer", 5, 3, 5, 0x17, useAttribute, "ABCDE"},
                    HeldWriteCase{"attribute", 5, 3, 4, 0x4F, useAttribute, "ABCD"},
                    HeldWriteCase{"attribute kept", 5, 3, 4, 0x17, 0, "ABCD"},
                    HeldWriteCase{"swapped", 5, 3, 4, 0x17, useAttribute | swapColours, "ABCD"},
                    HeldWriteCase{"intensity", 5, 3, 4, 0x17, useAttribute | setIntensity, "ABCD"},
                    HeldWriteCase{"blink", 5, 3, 4, 0x17, useAttribute | setBlink, "ABCD"},
                    HeldWriteCase{"foreground", 5, 3, 4, 0x17, useAttribute | foregroundOnly,
                                  "ABCD"},
                    HeldWriteCase{"zero", 5, 3, 4, 0x17, useAttribute, std::string("WX\0Z", 4)},
                    HeldWriteCase{"transparent zero", 5, 3, 4, 0x17, useAttribute | transparentZero,
                                  std::string("WX\0Z", 4)},
                    HeldWriteCase{"short source", 5, 3, 4, 0x17, useAttribute, "WX"}),
    [](const testing::TestParamInfo<HeldWriteCase>& test) {
      std::string name = test.param.changed;
      // Parameter names may hold only letters, digits and underscores, and must differ from one
      // another.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(HeadlessDisplayTest, WorksWithoutAnOutput) {
  VideoPage page;
  VideoState state;
  Display display(page, state, nullptr);
  display.writeCells(1, 1, 1, 0x1E, useAttribute, "X");
  display.blankDisplay();
  EXPECT_FALSE(state.displayOn);
  display.unblankDisplay();
  display.syncPage();
  EXPECT_EQ(display.page().cell(1, 1), (Cell{'X', 0x1E}));
}

// Headless, writes wait for a reader of the page; with an output they go in at once. The same
// writes, more of them and more bytes than wait at a time, with the colour mapping changed
// between them and a window saved and put back, must leave the same page either way.
TEST(HeadlessDisplayTest, DeferredWritesLeaveThePageAsWritesAtOnce) {
  // One display with all it refers to. The display comes last because it is built from the members
  // above it, and a Run must stay where it is built, since a copy's display would still refer to
  // the first one's page.
  struct Run {
    VideoPage page;
    VideoState state;
    CountingOutput output;
    Display display;
    explicit Run(bool headless) : display(page, state, headless ? nullptr : &output) {}
  };
  Run headless(true);
  Run atOnce(false);
  // Makes each write on both runs from the same values, so any difference in the pages comes from
  // the waiting alone.
  auto both = [&](auto write) {
    write(headless);
    write(atOnce);
  };
  // Three pairs, the second with the attribute 0x00. The literal is split because the 'b' would
  // otherwise be read as a further digit of \x1F.
  const std::string pairs =
      "A\x1F"
      "b\0c\x70"s;
  for (int round = 0; round < 3 * static_cast<int>(deferredWritesLimit); ++round) {
    const int row = 1 + round % displayRows;
    // Steps of 7 reach all 80 columns in 80 rounds, so some writes run over the right edge and
    // some start beyond it.
    const int column = 1 + (round * 7) % displayColumns;
    const auto attribute = static_cast<std::uint8_t>(round * 37);
    both([&](Run& run) {
      // A waiting write must keep the mapping in force when it was made, not the one in force when
      // it goes into the page.
      run.state.monochromeMapping = round % 5 == 0;
      // The text ends after the 'b'; the growing tail behind the 0x00 changes only the length of
      // the source.
      run.display.writeCells(row, column, 0, attribute, useAttribute | transparentZero,
                             "ab\0cd"s + std::string(static_cast<std::size_t>(round), 'x'));
      run.display.writeCells(row, column + 3, 6, attribute, foregroundOnly | spacesAfterZero,
                             "pq\0r"s);
      run.display.writeCells(row, column, 3, 0, cellPairs | transparentZero, pairs);
      // A number shorter than the count does not set every cell, so it cannot take the held
      // write's place and goes through holdCells.
      run.display.writeCellsHeld(25, 1, 10, 0x1E, useAttribute, std::to_string(round));
      if (round % 11 == 0) {
        // Windows hang over the edges too: in round 0 the left side is column -1.
        run.display.clearWindow(row, column - 2, row + 2, column + 5, attribute);
      }
    });
    if (round % 40 == 0) {
      both([&](Run& run) {
        // Reads the page while writes may be waiting, so they must go in first or the copy would
        // be out of date. The digits written next lie inside the saved rectangle and vanish again.
        const SavedCells saved = run.display.saveCells(3, 3, 5, 20);
        run.display.writeCells(4, 4, 10, 0x4F, useAttribute, "0123456789");
        run.display.restoreCells(saved);
      });
    }
  }
  // A single source larger than the bytes that may wait, though only 80 of them reach the row.
  const std::string wide(2 * deferredBytesLimit, 'w');
  both([&](Run& run) { run.display.writeCells(2, 1, 80, 0x17, useAttribute, wide); });
  for (int row = 1; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      ASSERT_EQ(headless.display.page().cell(row, column), atOnce.display.page().cell(row, column))
          << row << ", " << column;
      // Compared apart from the cells, since a cell may hold the same contents whether or not it
      // was ever written.
      ASSERT_EQ(headless.display.page().written(row, column),
                atOnce.display.page().written(row, column))
          << row << ", " << column;
    }
  }
}

}  // namespace
}  // namespace tkrx
