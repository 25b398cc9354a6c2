#include "values/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tkrx {
namespace {

struct StoreCase {
  RealNumber value;
  int integerDigits;
  int fractionDigits;
  bool negative;
  std::int64_t digits;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
  *out << c.value << " into (" << c.integerDigits << ',' << c.fractionDigits << ')';
}

class DecimalStoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(DecimalStoreTest, GivesDigitsAndSign) {
  const StoreCase& c = GetParam();
  DecimalNumber number(c.integerDigits, c.fractionDigits);
  number.store(c.value);
  EXPECT_EQ(number.digits(), c.digits) << c.value;
  EXPECT_EQ(number.negative(), c.negative) << c.value;
}

constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalStoreTest,
    testing::Values(
        // Halves are decided on the binary64 value.
        StoreCase{45.1255, 6, 3, false, 45126}, StoreCase{1.0005, 6, 3, false, 1000},
        StoreCase{12.3456, 6, 3, false, 12346}, StoreCase{50.125, 6, 3, false, 50125},
        // The second fraction digit comes out as 10 and carries into the first.
        StoreCase{0.099499999999999991, 6, 3, false, 100},
        // Rounds up to 1000000.000 and loses the seventh integer digit.
        StoreCase{999999.9996, 6, 3, false, 0},
        // Below half a unit never becomes a negative zero; half a unit does round away.
        StoreCase{0.0004, 6, 3, false, 0}, StoreCase{-0.0004, 6, 3, false, 0},
        StoreCase{-0.0005, 6, 3, true, 1}, StoreCase{-0.25, 6, 3, true, 250},
        // Integer digits beyond the width are dropped without an error.
        StoreCase{1234567.5, 6, 3, false, 234567500}, StoreCase{1234567890, 9, 0, false, 234567890},
        // A negative value whose digits all drop keeps its sign.
        StoreCase{-1000000, 6, 3, true, 0}, StoreCase{2.5, 9, 0, false, 3},
        StoreCase{-2.5, 9, 0, true, 3}, StoreCase{0.4, 9, 0, false, 0},
        StoreCase{0.5, 9, 0, false, 1}, StoreCase{123400, 9, 0, false, 123400},
        StoreCase{infinity, 6, 3, false, 0}, StoreCase{-infinity, 6, 3, false, 0},
        StoreCase{std::numeric_limits<double>::quiet_NaN(), 6, 3, false, 0}));

TEST(DecimalNumberTest, StartsAsPositiveZero) {
  const DecimalNumber number(6, 3);
  EXPECT_EQ(number.integerDigits(), 6);
  EXPECT_EQ(number.fractionDigits(), 3);
  EXPECT_FALSE(number.negative());
  EXPECT_EQ(number.digits(), 0);
}

TEST(DecimalNumberTest, StoringAgainReplacesSignAndDigits) {
  DecimalNumber number(6, 3);
  number.store(-7.5);
  number.store(0.0001);
  EXPECT_FALSE(number.negative());
  EXPECT_EQ(number.digits(), 0);
}

TEST(DecimalNumberTest, NegativeZeroReadsAsPositiveZero) {
  DecimalNumber number(6, 3);
  number.store(-1000000);
  ASSERT_TRUE(number.negative());
  EXPECT_EQ(number.real(), 0.0);
  EXPECT_FALSE(std::signbit(number.real()));
}

// Every thousandth stored and read back is the nearest binary64 to that decimal.
TEST(DecimalNumberTest, ThousandthsRoundTrip) {
  DecimalNumber number(6, 3);
  for (std::int64_t k = 1; k < 1000000000; k += 9973) {
    const double decimal = static_cast<double>(k) / 1000.0;
    number.store(decimal);
    ASSERT_EQ(number.digits(), k);
    ASSERT_EQ(number.real(), decimal);
    number.store(-decimal);
    ASSERT_EQ(number.digits(), k);
    ASSERT_EQ(number.real(), -decimal);
  }
}

}  // namespace
}  // namespace tkrx
