#include "app/history_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_test_support.h"
#include "values/dates.h"

namespace tkrx {
namespace {

class HistoryChartTest : public testing::Test, protected HeadlessScreen {
 protected:
  ChartHistory read(const std::string& content, const std::vector<std::string>& tickers,
                    const QuoteFilter& filter = {}) {
    HistoryReader history(content, 2026);
    return readChartHistory(history, tickers, filter, screen);
  }
};

int dayOn(int year, int month, int day) {
  return dayCount(year, month, day).value;
}

// A day's later price, the earlier one's line again after it (an older report converted once
// more), another ticker, a fragment and a blank line.
const std::string history =
    "\"IBM\",95.875,12/21/26,96.25,94.125,4513200\r\n"
    "\"IBM\",96,12/22/26,96.25,94.125,4513200\r\n"
    "\"T\",35.875,12/22/26,36.25,35.625,2764000\r\n"
    "\"IBM\",97.5,12/22/26,98,94.125,5000000\r\n"
    "\"IBM\",96,12/22/26,96.25,94.125,4513200\r\n"
    "\"IBM\",95.8\r\n"
    "\r\n"
    "\"BRK A\",1600,01/02/99,0,0,120\r\n";

TEST_F(HistoryChartTest, EachLineOnceAndTheDaysLastPrice) {
  const ChartHistory chart = read(history, {"IBM"});
  ASSERT_EQ(chart.series.size(), 1u);
  const std::vector<ChartPoint>& points = chart.series[0].points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].day, dayOn(2026, 12, 21));
  EXPECT_EQ(points[0].last, 95.875);
  EXPECT_EQ(points[1].day, dayOn(2026, 12, 22));
  // The repeat of 96 counts once, so the later 97.5 stands for the day.
  EXPECT_EQ(points[1].last, 97.5);
  EXPECT_EQ(points[1].high, 98);
  EXPECT_EQ(points[1].volume, 5000000);
  EXPECT_EQ(chart.skipped, 2);
}

TEST_F(HistoryChartTest, TickersInTheOrderAskedAndByteForByte) {
  const ChartHistory chart = read(history, {"BRK A", "XYZ", "ibm"});
  ASSERT_EQ(chart.series.size(), 3u);
  EXPECT_EQ(chart.series[0].ticker, "BRK A");
  ASSERT_EQ(chart.series[0].points.size(), 1u);
  EXPECT_EQ(chart.series[0].points[0].day, dayOn(1999, 1, 2));
  // A high and a low of 0 are no range.
  EXPECT_FALSE(chart.series[0].points[0].high);
  EXPECT_FALSE(chart.series[0].points[0].low);
  EXPECT_TRUE(chart.series[1].points.empty());
  EXPECT_TRUE(chart.series[2].points.empty());
}

TEST_F(HistoryChartTest, OnlyTheDaysTheFilterTakes) {
  QuoteFilter filter;
  filter.from = HistoryDate{2026, 12, 22};
  const ChartHistory chart = read(history, {"IBM", "BRK A"}, filter);
  ASSERT_EQ(chart.series[0].points.size(), 1u);
  EXPECT_EQ(chart.series[0].points[0].day, dayOn(2026, 12, 22));
  EXPECT_TRUE(chart.series[1].points.empty());
  EXPECT_EQ(chart.skipped, 2);
}

}  // namespace
}  // namespace tkrx
