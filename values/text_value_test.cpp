#include "values/text_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "values/byte_table_test_support.h"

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

// The bytes of every piece below, each byte of the table at each place in turn.
std::string pieceOf(std::size_t length, std::size_t round) {
  std::string piece(length, 'a');
  for (std::size_t at = 0; at < length; ++at) {
    piece[at] = static_cast<char>(nearBlankBytes[(at + round) % nearBlankBytes.size()]);
  }
  return piece;
}

// Pieces are copied in overlapping blocks of 4 and 8 bytes: pieces of every length on texts of
// every length, against plain strings cut at 255.
TEST(TextValueTest, AppendsPiecesOfEveryLengthAsAPlainString) {
  for (std::size_t start = 0; start <= maxTextLength; ++start) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::string first = pieceOf(start, length);
      const std::string piece = pieceOf(length, start);
      TextValue text(first);
      text.append(piece);
      ASSERT_EQ(text.str(), (first + piece).substr(0, maxTextLength)) << start << "+" << length;
    }
  }
}

// Written straight into the text when the most it may write fits, else through a scratch and
// cut: the same as appending what was written, when it fits, fits exactly, or is cut.
TEST(TextValueTest, AppendWrittenAsAppend) {
  for (const std::size_t start : {std::size_t{0}, std::size_t{5}, std::size_t{231},
                                  std::size_t{245}, std::size_t{254}, maxTextLength}) {
    for (std::size_t length = 0; length <= 24; ++length) {
      for (const std::size_t most : {length, std::size_t{24}}) {
        const std::string first = pieceOf(start, most);
        const std::string piece = pieceOf(length, start);
        TextValue written(first);
        written.appendWritten(
            most, [&](char* out) { return std::copy(piece.begin(), piece.end(), out); });
        TextValue appended(first);
        appended.append(piece);
        ASSERT_EQ(written, appended) << start << "+" << length << " of at most " << most;
      }
    }
  }
}

}  // namespace
}  // namespace tkrx
