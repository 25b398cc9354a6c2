/*
 * Checks the day count arithmetic, the expansion of two-digit years and the report texts. Chosen
 * cases pin the borders where the formulas change: the ends of the range, the end of 1900, leap
 * days, noon and midnight. A sweep over the whole range then compares both directions with
 * std::chrono, so an error in one conversion cannot hide behind a matching error in the other.
 */
#include "values/dates.h"

#include <gtest/gtest.h>

#include <chrono>

#include "values/conversions.h"

namespace tkrx {
namespace {

// The time of day is arbitrary, since dateOf passes on just the year, month and day.
LongNumber todayOn(int year, int month, int day) {
  return dateOf({year, month, day, 9, 30, 0});
}

// 29 February and 1 March 1996 must be neighbours: the first gets its leap day from the day
// number, the second from dayCount's leapDay term.
TEST(TodayDateTest, CountsDaysFromTheClock) {
  EXPECT_EQ(todayOn(2000, 3, 1), LongNumber{72747});
  EXPECT_EQ(todayOn(1996, 2, 29), LongNumber{71285});
  EXPECT_EQ(todayOn(1996, 3, 1), LongNumber{71286});
}

// Taking one from a count steps back over New Year: 1 January 2000 is 72687, and 72686 falls in
// 1999.
TEST(TodayDateTest, YesterdaysYear) {
  EXPECT_EQ(yearOf(subtract(todayOn(2000, 1, 1), LongNumber{1})), LongNumber{1999});
  EXPECT_EQ(yearOf(subtract(todayOn(2000, 1, 2), LongNumber{1})), LongNumber{2000});
}

// A count of -1 marks a date that dayCount must reject.
struct CountCase {
  int year;
  int month;
  int day;
  std::int32_t count;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase; without it a failing case would be shown as raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) {
  *out << c.year << '-' << c.month << '-' << c.day;
}

class DayCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(DayCountTest, CountsOrRejects) {
  const CountCase& c = GetParam();
  EXPECT_EQ(dayCount(c.year, c.month, c.day), LongNumber{c.count})
      << c.year << '-' << c.month << '-' << c.day;
}

// The expected count for year 0 comes from dayCount itself, so that case checks only that 0 and
// 1900 are treated alike. The rejected dates include 29 February 1900, which the four-year rule
// alone would let through.
INSTANTIATE_TEST_SUITE_P(Cases, DayCountTest,
                         testing::Values(CountCase{1801, 1, 1, 4}, CountCase{2099, 12, 31, 109211},
                                         CountCase{1900, 12, 31, 36527},
                                         CountCase{1901, 1, 1, 36528},
                                         CountCase{2000, 2, 29, 72746},
                                         // A two-digit year is in the 1900s.
                                         CountCase{96, 2, 29, 71285},
                                         CountCase{0, 1, 1, dayCount(1900, 1, 1).value},
                                         CountCase{1800, 12, 31, -1}, CountCase{2100, 1, 1, -1},
                                         CountCase{1900, 2, 29, -1}, CountCase{1995, 2, 29, -1},
                                         CountCase{1996, 2, 30, -1}, CountCase{1995, 4, 31, -1},
                                         CountCase{1995, 13, 1, -1}, CountCase{1995, 0, 1, -1},
                                         CountCase{1995, 1, 0, -1}));

// These two neighbouring counts take different offsets in calendarDateOf: 36527 is the last to
// lose 4, and 36528 the first to lose 3.
TEST(CalendarDateTest, AroundTheMissingLeapDayOf1900) {
  EXPECT_EQ(yearOf(LongNumber{36527}), LongNumber{1900});
  EXPECT_EQ(monthOf(LongNumber{36527}), LongNumber{12});
  EXPECT_EQ(dayOf(LongNumber{36527}), LongNumber{31});
  EXPECT_EQ(yearOf(LongNumber{36528}), LongNumber{1901});
  EXPECT_EQ(monthOf(LongNumber{36528}), LongNumber{1});
  EXPECT_EQ(dayOf(LongNumber{36528}), LongNumber{1});
}

// 3 and 109212 are the nearest counts outside the range; -1 is what dayCount returns for a
// rejected date, so a rejected date reads as year, month and day 0.
TEST(CalendarDateTest, OutsideTheRangeIsZero) {
  for (const std::int32_t count : {3, 109212, -1}) {
    EXPECT_EQ(yearOf(LongNumber{count}), LongNumber{0}) << count;
    EXPECT_EQ(monthOf(LongNumber{count}), LongNumber{0}) << count;
    EXPECT_EQ(dayOf(LongNumber{count}), LongNumber{0}) << count;
  }
}

// Every day of the range against the standard library's Gregorian calendar, both ways.
TEST(CalendarDateTest, EveryDayRoundTrips) {
  using namespace std::chrono;
  // Day 0 itself lies outside the accepted range; four days later is 1 January 1801, which is
  // firstDay.
  const sys_days dayZero = 1800y / December / 28;
  for (std::int32_t count = firstDay; count <= lastDay; ++count) {
    const year_month_day expected(dayZero + days(count));
    const int year = static_cast<int>(expected.year());
    // A chrono month converts explicitly to unsigned and not to int, hence the two casts.
    const int month = static_cast<int>(static_cast<unsigned>(expected.month()));
    const int day = static_cast<int>(static_cast<unsigned>(expected.day()));
    // ASSERT ends the test at the first wrong day; EXPECT could report each of the 109208 days.
    ASSERT_EQ(yearOf(LongNumber{count}), LongNumber{year}) << count;
    ASSERT_EQ(monthOf(LongNumber{count}), LongNumber{month}) << count;
    ASSERT_EQ(dayOf(LongNumber{count}), LongNumber{day}) << count;
    ASSERT_EQ(dayCount(year, month, day), LongNumber{count}) << count;
  }
}

// The month is padded with a blank and the day with a zero. The year is the number of years since
// 1900, not its last two digits, so 2005 gives 105.
TEST(ReportTextTest, Date) {
  EXPECT_EQ(reportDateText({1994, 3, 7, 0, 0, 0}).str(), " 3/07/94");
  EXPECT_EQ(reportDateText({1999, 12, 25, 0, 0, 0}).str(), "12/25/99");
  EXPECT_EQ(reportDateText({2005, 1, 1, 0, 0, 0}).str(), " 1/01/105");
}

struct TimeCase {
  int hour;
  int minute;
  const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
  *out << c.hour << ':' << c.minute;
}

class ReportTimeTest : public testing::TestWithParam<TimeCase> {};

// The 59 seconds show that the time is cut to the minute, not rounded up.
TEST_P(ReportTimeTest, TwelveHourClock) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(reportTimeText({1994, 3, 7, c.hour, c.minute, 59}).str(), c.text);
}

// Midnight's hour stays 0 and noon's stays 12; 13 is the first hour to have 12 taken off.
INSTANTIATE_TEST_SUITE_P(Cases, ReportTimeTest,
                         testing::Values(TimeCase{0, 12, " 0:12 AM"}, TimeCase{0, 5, " 0:05 AM"},
                                         TimeCase{11, 59, "11:59 AM"}, TimeCase{12, 30, "12:30 PM"},
                                         TimeCase{13, 15, " 1:15 PM"},
                                         TimeCase{23, 59, "11:59 PM"}));

struct TwoDigitYearCase {
  int twoDigits;
  int thisYear;
  int year;
};

void PrintTo(const TwoDigitYearCase& c, std::ostream* out) {
  *out << c.twoDigits << " in " << c.thisYear;
}

class TwoDigitYearTest : public testing::TestWithParam<TwoDigitYearCase> {};

// The bound is thisYear + 1, so the same two digits can give another century a year later: 1 is
// 1901 in 1999 but 2001 in 2000.
TEST_P(TwoDigitYearTest, IsTheLatestYearNotAfterNextYear) {
  EXPECT_EQ(expandTwoDigitYear(GetParam().twoDigits, GetParam().thisYear), GetParam().year);
}

// The cases sit on both sides of the bound: in 2026, 27 is next year and 28 falls back 99 years to
// 1928. Those around 1900, 2000 and 2100 cross a century. The result may be 2100, which dayCount
// does not accept.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoDigitYearTest,
    testing::Values(TwoDigitYearCase{94, 2026, 1994}, TwoDigitYearCase{26, 2026, 2026},
                    // A run past New Year's Eve dated its last quotes so.
                    TwoDigitYearCase{27, 2026, 2027}, TwoDigitYearCase{28, 2026, 1928},
                    TwoDigitYearCase{99, 1999, 1999}, TwoDigitYearCase{0, 1999, 2000},
                    TwoDigitYearCase{1, 1999, 1901}, TwoDigitYearCase{99, 2000, 1999},
                    TwoDigitYearCase{0, 2000, 2000}, TwoDigitYearCase{1, 2000, 2001},
                    TwoDigitYearCase{2, 2000, 1902}, TwoDigitYearCase{99, 2099, 2099},
                    TwoDigitYearCase{0, 2099, 2100}, TwoDigitYearCase{0, 2100, 2100},
                    TwoDigitYearCase{99, 2100, 2099}, TwoDigitYearCase{0, 1899, 1900},
                    TwoDigitYearCase{0, 1900, 1900}, TwoDigitYearCase{1, 1900, 1901},
                    TwoDigitYearCase{2, 1900, 1802}));

}  // namespace
}  // namespace tkrx
