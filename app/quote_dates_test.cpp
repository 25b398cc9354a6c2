#include "app/quote_dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tkrx {
namespace {

std::string iso(std::string_view text, const CalendarDate& today) {
  const std::optional<CalendarDate> date = readQuoteDate(text, today);
  return date ? std::string(showDate(*date, DateForm::iso).view()) : "none";
}

TEST(QuoteDatesTest, TwoDigitYearIsTheLatestNotAfterToday) {
  struct Case {
    std::string_view text;
    CalendarDate today;
    std::string_view expected;
  };
  for (const Case& c : {
           Case{"03/15/94", {2026, 12, 23}, "1994-03-15"},
           Case{"12/23/26", {2026, 12, 23}, "2026-12-23"},
           Case{"12/24/26", {2026, 12, 23}, "2026-12-24"},
           Case{"01/01/27", {2026, 12, 23}, "1927-01-01"},
           Case{"12/31/99", {2000, 1, 1}, "1999-12-31"},
           Case{"01/01/00", {2000, 1, 1}, "2000-01-01"},
           Case{"3/4/30", {2030, 3, 4}, "2030-03-04"},
           Case{"02/29/00", {2026, 1, 1}, "2000-02-29"},
           Case{"02/29/01", {2026, 1, 1}, "none"},
           Case{"13/01/26", {2026, 12, 23}, "none"},
           Case{"00/01/26", {2026, 12, 23}, "none"},
           Case{"12/00/26", {2026, 12, 23}, "none"},
           Case{"1/2/3/4", {2026, 12, 23}, "none"},
           Case{"ab/cd/26", {2026, 12, 23}, "none"},
           Case{"123/1/26", {2026, 12, 23}, "none"},
           Case{"", {2026, 12, 23}, "none"},
       }) {
    EXPECT_EQ(iso(c.text, c.today), c.expected) << c.text;
  }
}

TEST(QuoteDatesTest, EachFormOfAQuoteDate) {
  const CalendarDate today{2027, 1, 4};
  EXPECT_EQ(showQuoteDate("12/22/26", DateForm::monthDayYear, today).view(), "12/22/26");
  EXPECT_EQ(showQuoteDate("12/22/26", DateForm::iso, today).view(), "2026-12-22");
  EXPECT_EQ(showQuoteDate("12/22/26", DateForm::monthDayFullYear, today).view(), "12/22/2026");
  EXPECT_EQ(showQuoteDate("03/14/94", DateForm::monthDayFullYear, today).view(), "03/14/1994");
  // What is no date is kept, not lost.
  EXPECT_EQ(showQuoteDate("ab/cd/26", DateForm::iso, today).view(), "ab/cd/26");
}

}  // namespace
}  // namespace tkrx
