#include "values/short_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace tkrx {
namespace {

// The eight digits of a value below 10^8, as printf writes them.
std::string plainEightDigits(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08u", static_cast<unsigned>(value));
  return text;
}

std::uint64_t wordOf(const std::string& eight) {
  std::uint64_t word = 0;
  std::memcpy(&word, eight.data(), sizeof word);
  return word;
}

// A word's digits made and read back a few multiplications at a time, against printf and a
// loop over the digits: the edges of each half and quarter, and random values.
TEST(ShortDecimalTest, EightDigitsAsDigitByDigit) {
  const auto expectSame = [](std::uint32_t value) {
    const std::string plain = plainEightDigits(value);
    const std::uint64_t word = eightDigitsWord(value);
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(&word), sizeof word), plain) << value;
    std::uint64_t digits = 0;
    for (std::size_t at = 0; at < plain.size(); ++at) {
      digits |= static_cast<std::uint64_t>(plain[at] - '0') << (8 * at);
    }
    ASSERT_EQ(eightDigitsValue(digits), value) << value;
    ASSERT_EQ(eightDigitsValue(wordOf(plain) - eachByte('0')), value) << value;
  };
  for (const std::uint32_t value : {0U, 1U, 9U, 10U, 99U, 100U, 9999U, 10000U, 10001U, 99999U,
                                    999999U, 1000000U, 9999999U, 10000000U, 99999999U}) {
    expectSame(value);
  }
  std::mt19937 random(8);
  std::uniform_int_distribution<std::uint32_t> values(0, eightDigitsLimit - 1);
  for (int i = 0; i < 200000; ++i) {
    expectSame(values(random));
  }
}

}  // namespace
}  // namespace tkrx
