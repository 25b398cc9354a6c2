#include "values/word_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

std::uint64_t wordOf(const std::string& eight) {
  return loadWord(eight.data());
}

// The bytes that are 0 and those that are digits, against a loop over the bytes: each byte
// value at every place.
TEST(WordBytesTest, ByteFlagsAsByteByByte) {
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t place = 0; place < 8; ++place) {
      for (const char around : {' ', '0', '9', '\0'}) {
        std::string eight(8, around);
        eight[place] = static_cast<char>(byte);
        std::uint64_t zeros = 0;
        std::uint64_t digits = 0;
        for (std::size_t at = 0; at < 8; ++at) {
          zeros |= eight[at] == '\0' ? 0x80ULL << (8 * at) : 0;
          digits |= eight[at] >= '0' && eight[at] <= '9' ? 0x80ULL << (8 * at) : 0;
        }
        ASSERT_EQ(zeroBytes(wordOf(eight)), zeros) << byte << " at " << place;
        ASSERT_EQ(digitBytes(wordOf(eight)), digits) << byte << " at " << place;
      }
    }
  }
}

// The bytes within a range, and the first byte below one, against a loop over the bytes: each
// byte value at every place, among bytes that a wrong carry would flag.
TEST(WordBytesTest, RangesAsByteByByte) {
  struct Range {
    char lowest;
    char highest;
  };
  const Range ranges[] = {{'0', '9'}, {'A', 'Z'}, {'a', 'z'}, {' ', '~'}, {'\x01', '\x7F'}};
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t place = 0; place < 8; ++place) {
      for (const unsigned char around : nearBlankBytes) {
        std::string eight(8, static_cast<char>(around));
        eight[place] = static_cast<char>(byte);
        const std::uint64_t word = wordOf(eight);
        for (const Range range : ranges) {
          std::uint64_t within = 0;
          for (std::size_t at = 0; at < 8; ++at) {
            const auto c = static_cast<unsigned char>(eight[at]);
            within |= c >= static_cast<unsigned char>(range.lowest) &&
                              c <= static_cast<unsigned char>(range.highest)
                          ? 0x80ULL << (8 * at)
                          : 0;
          }
          ASSERT_EQ(bytesWithin(word, range.lowest, range.highest), within)
              << byte << " at " << place << " in " << range.lowest << ".." << range.highest;
        }
        std::size_t firstBelow = 8;
        for (std::size_t at = 8; at-- > 0;) {
          firstBelow = static_cast<unsigned char>(eight[at]) < ' ' ? at : firstBelow;
        }
        const std::uint64_t below = belowBytes(word, ' ');
        ASSERT_EQ(below == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(below) / 8),
                  firstBelow)
            << byte << " at " << place;
      }
    }
  }
}

// Loads and stores keep the text's order, the first byte the lowest.
TEST(WordBytesTest, LoadsAndStoresKeepTheOrder) {
  const std::string text = "ABCDEFGH";
  const std::uint64_t word = loadWord(text.data());
  EXPECT_EQ(byteOf(word, 0), 'A');
  EXPECT_EQ(byteOf(word, 7), 'H');
  EXPECT_EQ(loadWordPart(text.data(), 3), word & lowBytes(3));
  EXPECT_EQ(lowBytes(0), 0U);
  EXPECT_EQ(lowBytes(8), ~0ULL);
  std::string out(8, ' ');
  storeWord(out.data(), word);
  EXPECT_EQ(out, text);
}

}  // namespace
}  // namespace tkrx
