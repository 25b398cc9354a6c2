#pragma once

#include <string>
#include <vector>

namespace tkrx {

// A price axis: round labels a round step apart, the lowest at or below the lowest value and the
// highest at or above the highest, so the whole range is drawn between them.
struct PriceScale {
  double low = 0;
  double high = 1;
  double step = 0.5;
  int decimals = 1;  // enough for the step: 0.25 needs two
  std::vector<double> labels = {0, 0.5, 1};
};

inline constexpr int fewestPriceLabels = 3;
inline constexpr int mostPriceLabels = 6;

// The scale with the finest step that takes at most `mostLabels` labels (3 to 6) for the range;
// a range of one value (one quote, equal prices) is widened around it.
PriceScale priceScale(double lowest, double highest, int mostLabels = mostPriceLabels);

// A label as the axis shows it: its value with the scale's decimals, and a per cent sign on a
// scale of per cents.
enum class PriceUnit { price, percent };
std::string priceLabel(double value, const PriceScale& scale, PriceUnit unit);

}  // namespace tkrx
