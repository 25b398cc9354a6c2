/*
 * Checks a byte string that holds at most 255 bytes: text past the limit is dropped, equality
 * follows the bytes held, and copies do not share storage.
 */
#include "values/text_value.h"

#include <gtest/gtest.h>

#include <string>

namespace tkrx {
namespace {

TEST(TextValueTest, CutsAt255OnConstructionAndAppend) {
  EXPECT_EQ(TextValue(std::string(300, 'A')).str(), std::string(255, 'A'));
  TextValue text(std::string(250, 'A'));
  // Only five of the seven letters fit: 250 + 5 = 255, so F, G and H are lost.
  text.append("BCDEFGH");
  EXPECT_EQ(text.str(), std::string(250, 'A') + "BCDEF");
  text.append('X');
  text.append(3, ' ');
  EXPECT_EQ(text.size(), 255u);
}

// Equality looks at the bytes held, however the texts were made.
TEST(TextValueTest, EqualsByItsBytes) {
  TextValue longer("ABCDEF");
  longer.cut(3);
  TextValue joined("A");
  joined.append("BC");
  EXPECT_EQ(longer, joined);
  EXPECT_NE(longer, TextValue("ABC "));
  // The explicit length keeps the zero byte; a bare literal would stop at it.
  EXPECT_EQ(TextValue(std::string("A\0B", 3)).size(), 3u);
}

TEST(TextValueTest, CopiesAreIndependent) {
  TextValue a("AB");
  const TextValue b = a;
  a.append('C');
  EXPECT_EQ(b.str(), "AB");
  EXPECT_EQ(a.str(), "ABC");
}

}  // namespace
}  // namespace tkrx
