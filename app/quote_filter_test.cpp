/*
 * Checks that the filter takes both end days and compares tickers exactly, and that only real
 * calendar dates in the strict ISO shape are read.
 */
#include "app/quote_filter.h"

#include <gtest/gtest.h>

#include <array>

namespace tkrx {
namespace {

HistoryFields quoteOf(std::string_view ticker, HistoryDate date) {
  return {ticker, "1", date, "1", "1", "1"};
}

TEST(QuoteFilterTest, DaysFromAndToBothIncluded) {
  QuoteFilter filter;
  filter.from = HistoryDate{1999, 12, 31};
  filter.to = HistoryDate{2000, 1, 2};
  // Year decides before month, and month before day: 2000-01-01 is taken though its month and day
  // are below those of 1999-12-31, and 2000-02-01 is refused though its day is below 2.
  const std::array<std::pair<HistoryDate, bool>, 6> cases = {{
      {{1999, 12, 30}, false},
      {{1999, 12, 31}, true},
      {{2000, 1, 1}, true},
      {{2000, 1, 2}, true},
      {{2000, 1, 3}, false},
      {{2000, 2, 1}, false},
  }};
  for (const auto& [date, taken] : cases) {
    EXPECT_EQ(filter.takes(quoteOf("IBM", date)), taken)
        << date.year << '-' << date.month << '-' << date.day;
  }
}

TEST(QuoteFilterTest, TickersByteForByte) {
  QuoteFilter filter;
  // No ticker is set yet, so an unlisted one passes.
  EXPECT_TRUE(filter.takes(quoteOf("ANY", {2026, 12, 22})));
  filter.tickers = {"BRK A", "T"};
  EXPECT_TRUE(filter.takes(quoteOf("BRK A", {2026, 12, 22})));
  EXPECT_TRUE(filter.takes(quoteOf("T", {2026, 12, 22})));
  EXPECT_FALSE(filter.takes(quoteOf("BRK", {2026, 12, 22})));
  EXPECT_FALSE(filter.takes(quoteOf("t", {2026, 12, 22})));
}

TEST(QuoteFilterTest, IsoDatesOfTheCalendarOnly) {
  EXPECT_EQ(isoDateNamed("1994-03-15"), (HistoryDate{1994, 3, 15}));
  EXPECT_EQ(isoDateNamed("2000-02-29"), (HistoryDate{2000, 2, 29}));
  // 0094-03-15 and 2100-01-01 fit the shape and are refused by the year and day count checks
  // instead.
  for (const std::string_view bad :
       {"1994-3-15", "1994-03-15 ", "94-03-15", "1994/03/15", "1994-02-30", "1900-02-29",
        "1994-13-01", "0094-03-15", "1994-0a-15", "", "2100-01-01"}) {
    EXPECT_EQ(isoDateNamed(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace tkrx
