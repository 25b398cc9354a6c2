#include "chart/price_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/chart_numbers.h"

namespace tkrx {
namespace {

// The round steps of a decade, finest first; none is more than twice the one before, so the
// first that takes at most six labels still takes three.
struct RoundStep {
  double mantissa;
  int extraDecimals;
};
constexpr std::array<RoundStep, 4> roundSteps = {{{1, 0}, {2, 0}, {2.5, 1}, {5, 0}}};

// A widened single value spans this share of it on each side; a zero spans one.
constexpr double singleValueSpread = 0.02;
// Division leaves 3.0000000001 where 3 is meant. (No log10 or pow: the program links a static
// libm, whose versions of them need the dynamic loader's CPU features.)
constexpr double slack = 1e-9;

}  // namespace

PriceScale priceScale(double lowest, double highest, int mostLabels) {
  mostLabels = std::clamp(mostLabels, fewestPriceLabels, mostPriceLabels);
  if (!std::isfinite(lowest) || !std::isfinite(highest)) {
    return {};
  }
  if (highest < lowest) {
    std::swap(lowest, highest);
  }
  if (highest == lowest) {
    const double spread = lowest == 0 ? 1 : std::abs(lowest) * singleValueSpread;
    lowest -= spread;
    highest += spread;
  }
  // Two decades below the range's own, where every step still takes too many labels.
  int power = 0;
  double decade = 1;
  const double range = highest - lowest;
  for (; decade > range; decade /= 10) {
    --power;
  }
  for (; decade * 10 <= range; decade *= 10) {
    ++power;
  }
  power -= 2;
  decade /= 100;
  for (;; ++power, decade *= 10) {
    for (const RoundStep& round : roundSteps) {
      const double step = round.mantissa * decade;
      const double first = std::floor(lowest / step + slack);
      const double last = std::ceil(highest / step - slack);
      const int count = static_cast<int>(std::lround(last - first)) + 1;
      if (count > mostLabels) {
        continue;
      }
      PriceScale scale;
      scale.step = step;
      scale.low = first * step;
      scale.high = last * step;
      scale.decimals = std::max(0, -power) + (power <= 0 ? round.extraDecimals : 0);
      scale.labels.clear();
      for (int n = 0; n < count; ++n) {
        scale.labels.push_back((first + n) * step);
      }
      return scale;
    }
  }
}

std::string priceLabel(double value, const PriceScale& scale, PriceUnit unit) {
  const std::string number = fixedNumber(value, scale.decimals);
  return unit == PriceUnit::percent ? signedNumber(value, scale.decimals) + "%" : number;
}

}  // namespace tkrx
