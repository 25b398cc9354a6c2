/*
 * Checks how compressed constant text is unpacked and how a form's items land on the page. The
 * expansion cases call expandText directly; the form tests pass a short item list through drawForm
 * and read back characters, attributes and open fields. The display has no output, so results are
 * read from its page.
 */
#include "screen/form_drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace tkrx {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(ExpandTextTest, RunsAndPlainBytes) {
  struct Case {
    const char* name;
    ConstantText text;
    std::string expected;
  };
  // A run is 0xFF, the character and a count, so FF CD 03 gives three CD bytes. The literal before
  // "b" is split because \x00b would be read as one escape.
  const Case cases[] = {
      {"run between bytes", {"\xC9\xFF\xCD\x03\xBB"sv, true}, "\xC9\xCD\xCD\xCD\xBB"},
      {"run of zeros", {"\xBA\xFF\x00\x02\xBA"sv, true}, "\xBA\0\0\xBA"s},
      {"run of none",
       {"a\xFF-\x00"
        "b"sv,
        true},
       "ab"},
      {"uncompressed keeps 0xFF", {"a\xFF-\x02"sv, false}, "a\xFF-\x02"},
      {"run cut short", {"ab\xFF-"sv, true}, "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expandText(c.text), c.expected) << c.name;
  }
  EXPECT_EQ(expandText({"\xC9\xFF\xCD\x4E\xBB"sv, true}).size(), 80u);
}

// Item row r lands on display row topRow + r - 1; the window starts at column 1, so item columns
// equal display columns.
FormHeader windowAt(int topRow, int rows, int columns, std::uint8_t base) {
  return {rows, columns, topRow, 1, base, std::nullopt, "", 0};
}

class FormDrawingTest : public ::testing::Test {
 protected:
  std::string row(int number, int from, int to) const {
    std::string text;
    for (int column = from; column <= to; ++column) {
      text += static_cast<char>(display.page().cell(number, column).character);
    }
    return text;
  }

  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
};

TEST_F(FormDrawingTest, RepeatGroupCopiesRunDownThenAcross) {
  // Two copies down, 2 rows apart, and three across, 5 columns apart: x lands in rows 3 and 5,
  // columns 2, 7 and 12.
  constexpr FormItem items[] = {
      {RepeatGroup{2, 3, 2, 5}, 1, 1},
      {ConstantText{"x"sv, false}, 1, 2, 0x1F, false, 0},
      {StringField{"Cell", 2}, 2, 2, 0x1E, false, 0},
  };
  const ScreenForm form{windowAt(3, 4, 20, 0x1F), items};
  const OpenForm open = drawForm(display, form);
  EXPECT_EQ(row(3, 1, 13), " x    x    x ");
  EXPECT_EQ(row(5, 1, 13), " x    x    x ");
  EXPECT_EQ(row(4, 1, 13), "             ");
  ASSERT_EQ(open.fields.size(), 6u);
  EXPECT_EQ(open.fields[1].row, 6);
  EXPECT_EQ(open.fields[1].column, 2);
  EXPECT_EQ(open.fields[2].row, 4);
  EXPECT_EQ(open.fields[2].column, 7);
  EXPECT_EQ(display.page().cell(6, 12).attribute, 0x1E);
}

TEST_F(FormDrawingTest, TakenColourComesFromThePaintBelowTheFirstCell) {
  constexpr FormItem items[] = {
      {ConstantText{"ab"sv, false}, 1, 2, 0x00, true},
      {ConstantText{"cd"sv, false}, 1, 1, 0x00, true},
      {PaintArea{1, 1}, 1, 2, 0x4E},
  };
  const ScreenForm form{windowAt(1, 1, 10, 0x1F), items};
  drawForm(display, form);
  // "ab" takes 0x4E from column 2 for both its cells; "cd" starts on the base colour 0x1F and
  // overwrites column 2, so only column 3 keeps 0x4E.
  EXPECT_EQ(row(1, 1, 4), "cdb ");
  // Paint areas are drawn first, whatever their place in the list.
  EXPECT_EQ(display.page().cell(1, 1).attribute, 0x1F);
  EXPECT_EQ(display.page().cell(1, 2).attribute, 0x1F);
  EXPECT_EQ(display.page().cell(1, 3).attribute, 0x4E);
  EXPECT_EQ(display.page().cell(1, 4).attribute, 0x1F);
}

}  // namespace
}  // namespace tkrx
