/*
 * Puts a ticker's quotes into the form the chart works on, one a day in day order, and finds the
 * days that several tickers span together.
 */
#include "chart/chart_series.h"

#include <algorithm>

namespace tkrx {

void settleSeries(ChartSeries& series) {
  std::vector<ChartPoint>& points = series.points;
  // The sort must be stable: quotes of one day keep their given order, and the loop below lets
  // each later one replace the earlier whole, high, low and volume included.
  std::ranges::stable_sort(points, {}, &ChartPoint::day);
  std::vector<ChartPoint> settled;
  settled.reserve(points.size());
  for (const ChartPoint& point : points) {
    if (!settled.empty() && settled.back().day == point.day) {
      settled.back() = point;
    } else {
      settled.push_back(point);
    }
  }
  points = std::move(settled);
}

std::optional<DayRange> dayRangeOf(const std::vector<ChartSeries>& series) {
  std::optional<DayRange> range;
  for (const ChartSeries& one : series) {
    for (const ChartPoint& point : one.points) {
      // The first point sets both ends; starting from DayRange's zeros would pull day 0 in.
      if (!range) {
        range = DayRange{point.day, point.day};
      }
      range->first = std::min(range->first, point.day);
      range->last = std::max(range->last, point.day);
    }
  }
  return range;
}

}  // namespace tkrx
