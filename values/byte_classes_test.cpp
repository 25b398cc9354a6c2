#include "values/byte_classes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

}  // namespace
}  // namespace tkrx
