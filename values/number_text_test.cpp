/*
 * Table-driven checks of number text in both directions: a real written with 14 significant
 * digits, a text read as a real, and a text stored into a DecimalNumber and written out again.
 * Each parameterized suite pairs a case struct with a PrintTo for failure messages and one test
 * body that runs for every row. The decimal suites check the stored digits and sign as well as the
 * printed text, so a storing error shows apart from a writing error. Cases hold no shared state
 * and can run in any order.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <string>

#include "values/conversions.h"

namespace tkrx {
namespace {

struct RealTextCase {
  RealNumber value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the type. At
// the stream's default of six digits, 0.1 + 0.2 would show as 0.3; 17 tell any two binary64 values
// apart.
void PrintTo(const RealTextCase& c, std::ostream* out) {
  *out << std::setprecision(17) << c.value;
}

class RealTextTest : public testing::TestWithParam<RealTextCase> {};

TEST_P(RealTextTest, GivesShortestForm) {
  EXPECT_EQ(textOf(GetParam().value).str(), GetParam().text);
}

// The edges turn on the exponent after rounding: 9.99999999999996e-5 has 15 digits, rounds up to
// 1e-4 and so stays plain, while 999999999999999 rounds up to 1e15 and leaves the plain form.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealTextTest,
    testing::Values(
        RealTextCase{0.0, "0"}, RealTextCase{-0.0, "0"}, RealTextCase{50.125, "50.125"},
        RealTextCase{7.5, "7.5"}, RealTextCase{12.0, "12"}, RealTextCase{-0.001, "-0.001"},
        RealTextCase{123400, "123400"}, RealTextCase{1234567.5, "1234567.5"},
        // 14 significant digits hide the binary noise and round the last one.
        RealTextCase{0.1 + 0.2, "0.3"}, RealTextCase{1.0 / 3.0, "0.33333333333333"},
        RealTextCase{2.0 / 3.0, "0.66666666666667"},
        // Plain form from 10^-4 up to just below 10^15, integer zeros added past 14 digits.
        RealTextCase{0.00012345, "0.00012345"}, RealTextCase{0.000012345, "1.2345e-05"},
        RealTextCase{0.0001, "0.0001"}, RealTextCase{0.00001, "1e-05"},
        RealTextCase{9.99999999999996e-5, "0.0001"},
        RealTextCase{123456789012346.0, "123456789012350"},
        RealTextCase{99999999999999.0, "99999999999999"},
        // Rounding to 14 digits carries into the next power of ten and the exponent form.
        RealTextCase{999999999999999.0, "1e+15"}, RealTextCase{1e15, "1e+15"},
        RealTextCase{-1.5e20, "-1.5e+20"},
        RealTextCase{1.2345678901234567e17, "1.2345678901235e+17"}, RealTextCase{1e-300, "1e-300"},
        RealTextCase{2.5e300, "2.5e+300"}));

// The text is an owning string because some rows are joined at run time to reach the 32-character
// limit.
struct ReadCase {
  std::string text;
  RealNumber value;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.text);
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsWholeTextOrZero) {
  EXPECT_EQ(realOf(TextValue(GetParam().text)), GetParam().value) << '"' << GetParam().text << '"';
}

// What readNumber gives for a magnitude too large for binary64; a negative exponent out of range
// gives 0 instead.
constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberTest,
    testing::Values(
        ReadCase{"", 0}, ReadCase{"   ", 0}, ReadCase{"  12  ", 12}, ReadCase{"+12", 12},
        ReadCase{"12.", 12}, ReadCase{".5", 0.5}, ReadCase{"+.5", 0.5}, ReadCase{"-0.250", -0.25},
        ReadCase{"1.5E2", 150}, ReadCase{"1.5e-1", 0.15}, ReadCase{"-.5E+1", -5},
        // The exponent needs a digit; anything left over is not a number.
        ReadCase{"1.5E", 0}, ReadCase{"1.5e", 0}, ReadCase{"1.5E+", 0}, ReadCase{"1e5x", 0},
        ReadCase{"45 1/2", 0}, ReadCase{"1 2", 0}, ReadCase{"1,234", 0}, ReadCase{"1.2.3", 0},
        ReadCase{"N/A", 0}, ReadCase{".", 0}, ReadCase{"-", 0}, ReadCase{"- 7", 0},
        ReadCase{"0x10", 0}, ReadCase{"inf", 0}, ReadCase{"-INF", 0}, ReadCase{"NAN", 0},
        // White space other than blanks is allowed only before the sign.
        ReadCase{"\t12", 12}, ReadCase{"\t -3", -3}, ReadCase{"\n\v\f\r7", 7}, ReadCase{"12\t", 0},
        ReadCase{"1E999", infinity}, ReadCase{"-1E999", -infinity}, ReadCase{"1E-999", 0},
        // Only the first 32 characters are read.
        ReadCase{std::string(31, ' ') + "7", 7}, ReadCase{std::string(32, ' ') + "12345678", 0},
        ReadCase{"12" + std::string(30, ' ') + "5", 12},
        ReadCase{"12" + std::string(29, ' ') + "5", 0},
        ReadCase{"1" + std::string(31, '0') + "9", 1e31}));

// The digits are the magnitude scaled by 10^3, with the sign apart: "-0.250" is 250 and negative.
struct QuoteNumberCase {
  std::string text;
  std::int64_t digits;
  bool negative;
  const char* printed;
};

void PrintTo(const QuoteNumberCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.text);
}

class QuotePriceTest : public testing::TestWithParam<QuoteNumberCase> {};

// A price slice of a quote line stored into DecimalNumber(6,3) and written out again.
TEST_P(QuotePriceTest, StoresAndPrints) {
  const QuoteNumberCase& c = GetParam();
  DecimalNumber price(6, 3);
  storeValue(price, FixedText(8, c.text));
  EXPECT_EQ(price.digits(), c.digits) << c.text;
  EXPECT_EQ(price.negative(), c.negative) << c.text;
  EXPECT_EQ(textOf(price).str(), c.printed) << c.text;
}

// A fourth fraction digit is rounded, not cut: 12.3456 is stored as 12346. Texts that are no
// number, and an infinite value, must leave 0 without a sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotePriceTest,
    testing::Values(
        QuoteNumberCase{"45.125", 45125, false, "45.125"},
        QuoteNumberCase{"  45.500", 45500, false, "45.5"}, QuoteNumberCase{"45 1/2", 0, false, "0"},
        QuoteNumberCase{"-1/4", 0, false, "0"}, QuoteNumberCase{"1,234", 0, false, "0"},
        QuoteNumberCase{"", 0, false, "0"}, QuoteNumberCase{"-0.250", 250, true, "-0.25"},
        QuoteNumberCase{"+12", 12000, false, "12"}, QuoteNumberCase{"12.", 12000, false, "12"},
        QuoteNumberCase{".5", 500, false, "0.5"}, QuoteNumberCase{"1.5E2", 150000, false, "150"},
        QuoteNumberCase{"1.5E", 0, false, "0"}, QuoteNumberCase{"12.3456", 12346, false, "12.346"},
        QuoteNumberCase{"N/A", 0, false, "0"}, QuoteNumberCase{"0.250", 250, false, "0.25"},
        QuoteNumberCase{"-0.001", 1, true, "-0.001"}, QuoteNumberCase{"1E999", 0, false, "0"}));

// Wider than the 8-column slice above.
TEST(QuotePriceTest, DropsIntegerDigitsBeyondWidth) {
  DecimalNumber price(6, 3);
  storeValue(price, TextValue("1234567.5"));
  // Scaled by 10^3 the value is 1234567500; only the lowest nine digits fit, so the leading 1 is
  // lost.
  EXPECT_EQ(price.digits(), 234567500);
  EXPECT_EQ(textOf(price).str(), "234567.5");
}

TEST(QuoteVolumeTest, StoresAndPrints) {
  DecimalNumber volume(9, 0);
  storeValue(volume, FixedText(8, "  123400"));
  EXPECT_EQ(textOf(volume).str(), "123400");
  // Stored over the 123400 above, so a refused text must replace the old value with 0, not keep
  // it.
  storeValue(volume, TextValue("1,234,567"));
  EXPECT_EQ(textOf(volume).str(), "0");
}

}  // namespace
}  // namespace tkrx
