#include "values/byte_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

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

// Sixteen bytes at a time where the processor has them: the same as byte by byte, over bytes
// of every value in every place.
TEST(ByteClassesTest, AtOnceAsByteByByte) {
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
    const ByteClasses atOnce = classesOf(text.data());
    const ByteClasses byByte = classesOfBytes(text.data());
    ASSERT_EQ(atOnce.digits, byByte.digits) << i;
    ASSERT_EQ(atOnce.blanks, byByte.blanks) << i;
    ASSERT_EQ(atOnce.zeros, byByte.zeros) << i;
  }
}

// Each byte of the table at every place, among digits or blanks.
TEST(ByteClassesTest, EachByteAtEveryPlaceAsByteByByte) {
  for (const unsigned char byte : nearBlankBytes) {
    for (const char around : {' ', '0', '7'}) {
      for (std::size_t place = 0; place < classifiedBytes; ++place) {
        std::string text(classifiedBytes, around);
        text[place] = static_cast<char>(byte);
        const ByteClasses atOnce = classesOf(text.data());
        const ByteClasses byByte = classesOfBytes(text.data());
        ASSERT_EQ(atOnce.digits, byByte.digits) << int{byte} << " at " << place;
        ASSERT_EQ(atOnce.blanks, byByte.blanks) << int{byte} << " at " << place;
        ASSERT_EQ(atOnce.zeros, byByte.zeros) << int{byte} << " at " << place;
      }
    }
  }
}

// A number column's classes from its word are the first eight bits of the classes byte by
// byte: each byte of the table at every place, and random columns.
TEST(ByteClassesTest, ColumnBitsAsByteByByte) {
  const auto expectSame = [](const std::string& column) {
    std::string text(classifiedBytes, 'x');
    text.replace(0, column.size(), column);
    std::uint64_t word = 0;
    std::memcpy(&word, column.data(), sizeof word);
    const ColumnBits bits = columnBitsOf(word);
    const ByteClasses byByte = classesOfBytes(text.data());
    ASSERT_EQ(bits.digits, byByte.digits & 0xFF) << column;
    ASSERT_EQ(bits.blanks, byByte.blanks & 0xFF) << column;
    ASSERT_EQ(bits.zeros, byByte.zeros & 0xFF) << column;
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
