/*
 * Checks that settling sorts quotes and keeps one a day, and that the day range covers all series
 * together, whatever their order.
 */
#include "chart/chart_series.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(ChartSeriesTest, DayOrderWithTheLastQuoteOfADay) {
  ChartSeries series{"XYZ",
                     {{12, 50, {}, {}, {}},
                      {10, 48, {}, {}, {}},
                      {12, 51, {}, {}, {}},
                      {11, 49, {}, {}, {}},
                      {12, 52.5, {}, {}, {}}}};
  // Day 12 is given at 50, 51 and 52.5, with day 11 in between; only 52.5 may stay.
  settleSeries(series);
  ASSERT_EQ(series.points.size(), 3u);
  EXPECT_EQ(series.points[0].day, 10);
  EXPECT_EQ(series.points[1].day, 11);
  EXPECT_EQ(series.points[2].day, 12);
  EXPECT_EQ(series.points[2].last, 52.5);
}

TEST(ChartSeriesTest, TheDaysOfAllSeries) {
  const std::vector<ChartSeries> series = {
      {"A", {{20, 1, {}, {}, {}}, {30, 1, {}, {}, {}}}}, {"B", {}}, {"C", {{5, 1, {}, {}, {}}}}};
  // The earliest day is in the last series, and the empty one between adds nothing.
  const std::optional<DayRange> range = dayRangeOf(series);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 5);
  EXPECT_EQ(range->last, 30);
  EXPECT_FALSE(dayRangeOf({{"B", {}}}));
}

}  // namespace
}  // namespace tkrx
