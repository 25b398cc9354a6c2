#include "values/byte_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "values/byte_table_test_support.h"
#include "values/number_text.h"

namespace tkrx {
namespace {

TEST(ByteClassesTest, SortsDigitsBlanksAndZeros) {
  std::string bytes(classifiedBytes, 'x');
  bytes.replace(0, 12, " 09/:\x80\xff\x2f\x3a 0\t");
  const ByteClasses classes = classesOf(bytes.data());
  EXPECT_EQ(classes.digits, 0b0100'0000'0110u);
  EXPECT_EQ(classes.blanks, 0b0010'0000'0001u);
  EXPECT_EQ(classes.zeros, 0b0100'0000'0010u);
}

// The SSE2 tier and the dispatcher give what the plain twin gives, on its own and together.
void expectClassesAsPlain(const std::string& text, const std::string& where) {
  const ByteClasses plain = classesOfPlain(text.data());
  std::vector<ByteClasses> tiers{classesOf(text.data())};
#if defined(__SSE2__)
  tiers.push_back(classesOfSse2(text.data()));
#endif
  for (const ByteClasses& tier : tiers) {
    ASSERT_EQ(tier.digits, plain.digits) << where;
    ASSERT_EQ(tier.blanks, plain.blanks) << where;
    ASSERT_EQ(tier.zeros, plain.zeros) << where;
  }
}

// Over bytes of every value in every place.
TEST(ByteClassesTest, Sse2AsPlain) {
  std::mt19937 random(48);
  std::uniform_int_distribution<int> bytes(0, 255);
  std::uniform_int_distribution<int> likely(0, 3);
  const std::string usual = " 0123456789";
  for (int i = 0; i < 20000; ++i) {
    std::string text(classifiedBytes, ' ');
    for (char& c : text) {
      c = likely(random) == 0 ? static_cast<char>(bytes(random))
                              : usual[static_cast<std::size_t>(bytes(random)) % usual.size()];
    }
    ASSERT_NO_FATAL_FAILURE(expectClassesAsPlain(text, std::to_string(i)));
  }
}

// Each byte of the table at every place, among digits or blanks.
TEST(ByteClassesTest, EachByteAtEveryPlaceSse2AsPlain) {
  for (const unsigned char byte : nearBlankBytes) {
    for (const char around : {' ', '0', '7'}) {
      for (std::size_t place = 0; place < classifiedBytes; ++place) {
        std::string text(classifiedBytes, around);
        text[place] = static_cast<char>(byte);
        ASSERT_NO_FATAL_FAILURE(
            expectClassesAsPlain(text, std::to_string(byte) + " at " + std::to_string(place)));
      }
    }
  }
}

// A number column's classes from its word, each tier and the dispatcher, are the first eight
// bits of the plain classes of the line: each byte of the table at every place, and random
// columns.
TEST(ColumnClassesTest, WordsAsPlain) {
  const auto expectSame = [](const std::string& column) {
    std::string text(classifiedBytes, 'x');
    text.replace(0, column.size(), column);
    std::uint64_t word = 0;
    std::memcpy(&word, column.data(), sizeof word);
    const ByteClasses line = classesOfPlain(text.data());
    for (const ByteClasses bits :
         {columnClassesOfPlain(word), columnClassesOfWords(word), columnClassesOf(word)}) {
      ASSERT_EQ(bits.digits, line.digits & 0xFF) << column;
      ASSERT_EQ(bits.blanks, line.blanks & 0xFF) << column;
      ASSERT_EQ(bits.zeros, line.zeros & 0xFF) << column;
    }
  };
  for (const unsigned char byte : nearBlankBytes) {
    for (const std::string around : {"        ", "00000000", "  12.500", "99999999"}) {
      for (std::size_t place = 0; place < around.size(); ++place) {
        std::string column = around;
        column[place] = static_cast<char>(byte);
        expectSame(column);
      }
    }
  }
  std::mt19937 random(8);
  std::uniform_int_distribution<int> bytes(0, 255);
  for (int i = 0; i < 20000; ++i) {
    std::string column(8, ' ');
    for (char& c : column) {
      c = static_cast<char>(bytes(random) % 2 == 0 ? bytes(random) : "0 9."[bytes(random) % 4]);
    }
    expectSame(column);
  }
}

}  // namespace
}  // namespace tkrx
