/*
 * Checks price axes mostly by rule instead of by listed labels: expectRoundScale tests that a
 * scale holds its range, has an allowed number of labels and steps by a round amount. It is run on
 * chosen ranges, on random ones and on single values. The last test compares the label text
 * itself.
 */
#include "chart/price_scale.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace tkrx {
namespace {

struct Range {
  double lowest;
  double highest;
};

// Labels a step apart from a round low to a round high that hold the range, 3 to 6 of them,
// and a step of 1, 2, 2.5 or 5 times a power of ten.
void expectRoundScale(const PriceScale& scale, Range range, int mostLabels = mostPriceLabels) {
  SCOPED_TRACE(testing::Message() << range.lowest << ".." << range.highest);
  // Stops here when there are too few labels, since front and back below need a list that is not
  // empty.
  ASSERT_GE(scale.labels.size(), static_cast<std::size_t>(fewestPriceLabels));
  ASSERT_LE(scale.labels.size(), static_cast<std::size_t>(mostLabels));
  // 12.03 / 0.01 is 1202.9999999999998: the label 12.03 is as low as the price.
  EXPECT_LE(scale.low, range.lowest + scale.step * 1e-9);
  EXPECT_GE(scale.high, range.highest - scale.step * 1e-9);
  EXPECT_DOUBLE_EQ(scale.labels.front(), scale.low);
  EXPECT_DOUBLE_EQ(scale.labels.back(), scale.high);
  // Splits the step into a power of ten and a mantissa: 0.25 is 2.5 times 0.1.
  const double power = std::pow(10.0, std::floor(std::log10(scale.step)));
  const double mantissa = scale.step / power;
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
              std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
      << scale.step;
  for (std::size_t n = 1; n < scale.labels.size(); ++n) {
    EXPECT_NEAR(scale.labels[n] - scale.labels[n - 1], scale.step, scale.step * 1e-9);
    // Even spacing is not enough, each label must be a whole number of steps from zero: 50.5 is
    // 101 steps of 0.5.
    const double steps = scale.labels[n] / scale.step;
    EXPECT_NEAR(steps, std::round(steps), 1e-6) << scale.labels[n];
  }
}

TEST(PriceScaleTest, RoundLabelsAroundEveryKindOfRange) {
  constexpr std::array<Range, 9> ranges = {{
      {49.875, 51.25},
      {1, 1.1},
      {0, 1000},
      {0.0001, 0.0009},
      {1e6, 1.3e6},
      {-12.5, 37.5},
      {12.03, 12.07},
      {99.5, 100.5},
      {0.5, 1600},
  }};
  for (const Range& range : ranges) {
    expectRoundScale(priceScale(range.lowest, range.highest), range);
  }
}

TEST(PriceScaleTest, RandomRangesKeepTheRules) {
  // The fixed seed repeats the same sequence, so a failing range can be met again.
  std::mt19937 random(27);
  std::uniform_real_distribution<double> magnitude(-4, 6);
  std::uniform_real_distribution<double> share(0, 1);
  for (int trial = 0; trial < 2000; ++trial) {
    // Draws the exponent, not the price, so that small prices come up as often as large ones
    // between 0.0001 and a million.
    const double high = std::pow(10.0, magnitude(random));
    const Range range{high * share(random), high};
    // Goes through 3, 4, 5 and 6 labels in turn.
    const int most = fewestPriceLabels + trial % 4;
    expectRoundScale(priceScale(range.lowest, range.highest, most), range, most);
  }
}

TEST(PriceScaleTest, OneValueIsWidenedAroundIt) {
  // Zero has no size to take a share of, and -4 shows that the widening goes by magnitude.
  for (const double value : {50.125, 0.0, 1600.0, 0.03, -4.0}) {
    const PriceScale scale = priceScale(value, value);
    expectRoundScale(scale, {value, value});
    // Strictly below and above, so that the value never sits on the edge of the plot.
    EXPECT_LT(scale.low, value);
    EXPECT_GT(scale.high, value);
  }
}

TEST(PriceScaleTest, FewRowsTakeFewLabels) {
  // Step 1 would need four labels, 49 to 52, so step 2 is taken with 48, 50 and 52. With six
  // allowed the step would be 0.5.
  const PriceScale scale = priceScale(49.875, 51.25, 3);
  expectRoundScale(scale, {49.875, 51.25}, 3);
}

TEST(PriceScaleTest, LabelsWithTheStepsDecimals) {
  struct LabelCase {
    Range range;
    double value;
    PriceUnit unit;
    std::string_view label;
  };
  // Decimals follow the step, not the value: 49.9 to 50.1 steps by 0.05, so 50 reads "50.00", and
  // 0 to 12.5 steps by 2.5, which takes one decimal.
  const std::array<LabelCase, 7> cases = {{
      {{49.875, 51.25}, 50.5, PriceUnit::price, "50.5"},
      {{49.9, 50.1}, 50, PriceUnit::price, "50.00"},
      {{0, 1000}, 200, PriceUnit::price, "200"},
      {{0, 12.5}, 7.5, PriceUnit::price, "7.5"},
      {{-10, 20}, 20, PriceUnit::percent, "+20%"},
      {{-10, 20}, 0, PriceUnit::percent, "0%"},
      {{-10, 20}, -10, PriceUnit::percent, "-10%"},
  }};
  for (const LabelCase& c : cases) {
    const PriceScale scale = priceScale(c.range.lowest, c.range.highest);
    EXPECT_EQ(priceLabel(c.value, scale, c.unit), c.label) << c.value << " step " << scale.step;
  }
}

}  // namespace
}  // namespace tkrx
