#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tkrx {

// One quote of a ticker as the chart takes it, on a day counted as values/dates.h counts.
// High, low and volume are absent where the history has none.
struct ChartPoint {
  int day = 0;
  double last = 0;
  std::optional<double> high;
  std::optional<double> low;
  std::optional<double> volume;
};

// A ticker's quotes over time.
struct ChartSeries {
  std::string ticker;
  std::vector<ChartPoint> points;
};

// The points in day order, one a day: of a day given more than once the last one given stands,
// since a later price of a day is appended after the earlier one.
void settleSeries(ChartSeries& series);

// The first and last day of all the series' points; nothing when none has a point.
struct DayRange {
  int first = 0;
  int last = 0;
};
std::optional<DayRange> dayRangeOf(const std::vector<ChartSeries>& series);

}  // namespace tkrx
