#include "values/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tkrx {
namespace {

TEST(FixedTextTest, StoresPaddedOrCut) {
  FixedText text(5);
  EXPECT_EQ(text.view(), "     ");
  text.store("AB");
  EXPECT_EQ(text.view(), "AB   ");
  text.store("ABCDEFG");
  EXPECT_EQ(text.view(), "ABCDE");
  EXPECT_EQ(text.at(0), ' ');
  EXPECT_EQ(text.at(5), 'E');
  EXPECT_EQ(text.at(6), ' ');
}

// The blanks go in by blocks: none may reach a stored character, at any width and length,
// and a shorter text after a longer one leaves nothing of it.
TEST(FixedTextTest, StoredTextIsPaddedAtEveryWidthAndLength) {
  for (int width = 1; width <= 255; ++width) {
    FixedText text(width);
    for (int length = 0; length <= width + 1; ++length) {
      const std::string stored(static_cast<std::size_t>(length), 'X');
      text.store(std::string(static_cast<std::size_t>(width), 'Y'));
      text.store(stored);
      std::string expected = stored.substr(0, static_cast<std::size_t>(width));
      expected.resize(static_cast<std::size_t>(width), ' ');
      ASSERT_EQ(text.view(), expected) << width << " " << length;
    }
  }
}

// The front of a block: its first length bytes, padded or cut to the width; the rest of the
// block is not kept.
TEST(FixedTextTest, StoresTheFrontOfABlock) {
  const char block[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  struct Case {
    int width;
    std::size_t length;
    std::string expected;
  };
  for (const Case& c :
       {Case{7, 7, "ABCDEFG"}, Case{7, 3, "ABC    "}, Case{7, 0, "       "}, Case{5, 7, "ABCDE"},
        Case{10, 8, "ABCDEFGH  "}, Case{10, 12, "ABCDEFGH  "}, Case{3, 2, "AB "}}) {
    FixedText text(c.width, std::string(static_cast<std::size_t>(c.width), 'x'));
    text.storeFront(block, c.length);
    EXPECT_EQ(text.view(), c.expected) << c.width << " " << c.length;
  }
}

TEST(FixedTextTest, WidthIsKeptWithin1To255) {
  EXPECT_EQ(FixedText(0).width(), 1);
  EXPECT_EQ(FixedText(300, std::string(300, 'X')).view(), std::string(255, 'X'));
}

// Values, not references: copies do not share their cells.
TEST(FixedTextTest, CopiesAndComparesByValue) {
  FixedText a(5, "AB");
  const FixedText b = a;
  a.store("CD");
  EXPECT_EQ(b.view(), "AB   ");
  EXPECT_NE(a, b);
  EXPECT_EQ(FixedText(5, "CD"), a);
  EXPECT_NE(FixedText(4, "CD"), a);
  a.store(a.view().substr(1));
  EXPECT_EQ(a.view(), "D    ");
}

}  // namespace
}  // namespace tkrx
