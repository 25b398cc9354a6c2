/*
 * Checks which dates the axis marks and how it writes them, from a few months to a century and at
 * several widths. Days are built from calendar dates by dayOn, and labelsOf strips ticks to their
 * text so that a whole axis compares at once.
 */
#include "chart/date_scale.h"

#include <gtest/gtest.h>

#include <array>

#include "values/dates.h"

namespace tkrx {
namespace {

int dayOn(int year, int month, int day) {
  return dayCount(year, month, day).value;
}

std::vector<std::string> labelsOf(const std::vector<DateTick>& ticks) {
  std::vector<std::string> labels;
  for (const DateTick& tick : ticks) {
    labels.push_back(tick.label);
  }
  return labels;
}

TEST(DateScaleTest, MonthsOfHalfAYear) {
  // 70 columns hold 14 labels of four characters and a blank, so every month fits. March has no
  // tick, as its first day comes before the 15th.
  const std::vector<DateTick> ticks = dateTicks(dayOn(1994, 3, 15), dayOn(1994, 9, 30), 70);
  EXPECT_EQ(labelsOf(ticks), (std::vector<std::string>{"Apr", "May", "Jun", "Jul", "Aug", "Sep"}));
  EXPECT_EQ(ticks.front().day, dayOn(1994, 4, 1));
}

TEST(DateScaleTest, JanuaryTellsTheYear) {
  EXPECT_EQ(labelsOf(dateTicks(dayOn(1994, 11, 10), dayOn(1995, 3, 1), 70)),
            (std::vector<std::string>{"Dec", "1995", "Feb"}));
}

TEST(DateScaleTest, ThirtyYearsInRoundYears) {
  const int first = dayOn(1994, 3, 15);
  const int last = dayOn(2024, 3, 15);
  // The Januaries from 1995 to 2024 take 30 labels, 150 columns: 200 columns show each year, 120
  // every second, 70 and 30 every fifth, whose six labels fill the 30 exactly.
  for (const int columns : {30, 70, 120, 200}) {
    const std::vector<DateTick> ticks = dateTicks(first, last, columns);
    SCOPED_TRACE(columns);
    // Must stop the test here, since the step is read off the first two ticks.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size() * 5, static_cast<std::size_t>(columns));
    const int step = yearOf({ticks[1].day}).value - yearOf({ticks[0].day}).value;
    for (std::size_t n = 0; n < ticks.size(); ++n) {
      EXPECT_GT(ticks[n].day, first);
      EXPECT_LT(ticks[n].day, last);
      EXPECT_EQ(monthOf({ticks[n].day}).value, 1);
      EXPECT_EQ(dayOf({ticks[n].day}).value, 1);
      EXPECT_EQ(ticks[n].label, std::to_string(yearOf({ticks[n].day}).value));
      // Years must be multiples of the step, such as 1995 and 2000 for five, not counted on from
      // 1994.
      EXPECT_EQ(yearOf({ticks[n].day}).value % step, 0);
    }
  }
}

TEST(DateScaleTest, NoTicksWithinAMonthOrOnOneDay) {
  const int day = dayOn(2026, 12, 22);
  EXPECT_TRUE(dateTicks(day, day, 80).empty());
  EXPECT_TRUE(dateTicks(day, dayOn(2026, 12, 31), 80).empty());
  // The first of a month that is the first date is no tick between.
  EXPECT_EQ(labelsOf(dateTicks(dayOn(2026, 11, 1), day, 80)), (std::vector<std::string>{"Dec"}));
}

TEST(DateScaleTest, TooNarrowForAnyTick) {
  // One label with its blank needs five columns, so even the coarsest step, with 2000 as its one
  // tick, is turned down.
  EXPECT_TRUE(dateTicks(dayOn(1927, 1, 2), dayOn(2026, 12, 31), 4).empty());
}

TEST(DateScaleTest, IsoDates) {
  EXPECT_EQ(isoDateText(dayOn(1994, 3, 15)), "1994-03-15");
  EXPECT_EQ(isoDateText(dayOn(2026, 12, 1)), "2026-12-01");
}

}  // namespace
}  // namespace tkrx
