#include "files/control_bytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

struct ControlByteCase {
  std::string bytes;
  std::size_t from;
  // Counted from the start of the text, not from `from`: "a\tb\tc" searched from 2 gives 3.
  // Without a control byte it is the length.
  std::size_t found;
};

// The bytes as a string literal spells them: printable ones as they are, the others in hex.
void PrintTo(const ControlByteCase& c, std::ostream* out) {
  *out << '"';
  for (const char byte : c.bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '"' && byte != '\\') {
      *out << byte;
    } else {
      constexpr char hex[] = "0123456789abcdef";
      *out << "\\x" << hex[value >> 4] << hex[value & 0xF];
    }
  }
  *out << "\" from " << c.from << ", found at " << c.found;
}

class ControlByteTest : public ::testing::TestWithParam<ControlByteCase> {};

TEST_P(ControlByteTest, FindsTheFirstByteBelowABlank) {
  const ControlByteCase& c = GetParam();
  EXPECT_EQ(firstControlByte(c.bytes, c.from), c.found);
}

// The NUL case passes its length, since a plain literal would end at the NUL. Bytes from 0x80 up
// must not be found, as they would be if compared as signed. The last case starts just past the
// 0x19 at 16, so the answer is the length, 37.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlByteTest,
    ::testing::Values(ControlByteCase{"", 0, 0}, ControlByteCase{"abc", 0, 3},
                      ControlByteCase{"abcdefgh", 0, 8}, ControlByteCase{"abcdefghijklmnop", 3, 16},
                      ControlByteCase{"\n", 0, 0}, ControlByteCase{"abcdefg\r\n", 0, 7},
                      ControlByteCase{"abcdefgh\x1a", 0, 8}, ControlByteCase{"a\tb\tc", 2, 3},
                      ControlByteCase{std::string("ab\0cd", 5), 0, 2},
                      ControlByteCase{" \x1f\x20", 0, 1},
                      ControlByteCase{"\x7f\x80\xff\xa0 z", 0, 6},
                      ControlByteCase{"\x9f\xa0\x80\x81\x01", 0, 4},
                      // A control byte after a flagged one within the same eight bytes.
                      ControlByteCase{"xx\x01\x02\x20\x21\x22\x23", 0, 2},
                      ControlByteCase{"12345678901234\t6", 9, 14},
                      // Past sixteen bytes, in the eight and in the last few after them.
                      ControlByteCase{"0123456789abcdef\x80\x9f\xff\x1f", 0, 19},
                      ControlByteCase{"0123456789abcdefghijklm\r\n", 0, 23},
                      ControlByteCase{"0123456789abcdefghijklmnopqrstu\x1a", 1, 31},
                      ControlByteCase{std::string(40, '\xa0') + "\t", 0, 40},
                      ControlByteCase{"0123456789abcdef\x19" + std::string(20, 'x'), 17, 37}));

// Each tier on its own gives what the plain rule gives: every near-blank byte at every place of
// texts of every length up to past two blocks, looked at from every start, and random texts.
std::size_t firstControlByteOfEachTier(const std::string& bytes, std::size_t from) {
  const std::size_t plain = firstControlBytePlain(bytes, from);
  EXPECT_EQ(firstControlByteWords(bytes, from), plain);
#if defined(__SSE2__)
  EXPECT_EQ(firstControlByteSse2(bytes, from), plain);
#endif
  EXPECT_EQ(firstControlByte(bytes, from), plain);
  return plain;
}

TEST(ControlByteTiersTest, EachByteAtEveryPlaceAsPlain) {
  for (const unsigned char byte : nearBlankBytes) {
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t place = 0; place < length; ++place) {
        std::string bytes(length, 'x');
        bytes[place] = static_cast<char>(byte);
        for (std::size_t from = 0; from <= length; ++from) {
          firstControlByteOfEachTier(bytes, from);
          ASSERT_FALSE(testing::Test::HasFailure())
              << int{byte} << " at " << place << " of " << length << " from " << from;
        }
      }
    }
  }
}

TEST(ControlByteTiersTest, RandomTextsAsPlain) {
  std::mt19937 random(13);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> lengths(0, 80);
  std::uniform_int_distribution<int> odds(0, 30);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes(lengths(random), ' ');
    for (char& c : bytes) {
      c = odds(random) == 0
              ? static_cast<char>(nearBlankBytes[static_cast<std::size_t>(anyByte(random)) %
                                                 nearBlankBytes.size()])
              : static_cast<char>(0x20 + anyByte(random) % 0xE0);
    }
    firstControlByteOfEachTier(bytes, lengths(random) % (bytes.size() + 1));
    ASSERT_FALSE(testing::Test::HasFailure()) << i;
  }
}

}  // namespace
}  // namespace tkrx
