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
