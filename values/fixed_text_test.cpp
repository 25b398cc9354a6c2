#include "values/fixed_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tkrx
