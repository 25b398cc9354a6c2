/*
 * Converts calendar dates to day counts and back by arithmetic on four-year blocks of 1461 days,
 * and writes a local time as report text. dayCount and calendarDateOf are inverses, so their
 * corrections for 1900 must change together. yearOf, monthOf and dayOf each run the whole
 * conversion and keep one field.
 */
#include "values/dates.h"

#include <array>
#include <cstdio>

namespace tkrx {
namespace {

constexpr int firstYear = 1801;
constexpr int lastYear = 2099;
constexpr int daysInFourYears = 1461;
// 1900 is the one year of the range that breaks the four-year rule.
constexpr int lastDayOf1900 = 36527;

constexpr std::array<int, 12> monthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 12> daysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                 181, 212, 243, 273, 304, 334};

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

bool isLeapYear(int year) {
  // Enough for 1801 to 2099: 2000 is a leap year, and 1800 and 2100 lie outside.
  return year % 4 == 0 && year != 1900;
}

int monthLength(int year, int month) {
  const bool leapFebruary = month == 2 && isLeapYear(year);
  return monthLengths[static_cast<std::size_t>(month - 1)] + (leapFebruary ? 1 : 0);
}

CalendarDate calendarDateOf(LongNumber date) {
  int count = date.value;
  if (count < firstDay || count > lastDay) {
    return {};
  }
  // Makes the count zero-based from 1 January 1801. After 1900 one less is taken off, to make up
  // for its missing leap day: 36527 becomes 36523, but 36528 becomes 36525, exactly 25 blocks.
  count -= count > lastDayOf1900 ? 3 : 4;
  CalendarDate result;
  result.year = count / daysInFourYears * 4 + firstYear;
  const int rest = count % daysInFourYears;
  int dayOfYear = 0;
  // Day 1460 of a block is its leap year's 31 December; dividing by 365 would give 4 and run into
  // the next block.
  if (rest == daysInFourYears - 1) {
    result.year += 3;
    dayOfYear = 365;
  } else {
    result.year += rest / 365;
    dayOfYear = rest % 365;
  }
  result.month = 1;
  while (dayOfYear >= monthLength(result.year, result.month)) {
    dayOfYear -= monthLength(result.year, result.month);
    ++result.month;
  }
  result.day = dayOfYear + 1;
  return result;
}

}  // namespace

LongNumber dayCount(int year, int month, int day) {
  if (year < 100) {
    year += 1900;
  }
  // The month is checked before monthLength uses it as an index.
  if (year < firstYear || year > lastYear || month < 1 || month > 12 || day < 1 ||
      day > monthLength(year, month)) {
    return {-1};
  }
  const int leapDay = month > 2 && isLeapYear(year) ? 1 : 0;
  // Multiplying first lets the dropped quarters add up to each leap day. For 29 February 1996, 195
  // * 1461 / 4 is 71223, and adding 31, 29 and 2 gives 71285.
  return {(year - firstYear) * daysInFourYears / 4 +
          daysBeforeMonth[static_cast<std::size_t>(month - 1)] + day + (year <= 1900 ? 3 : 2) +
          leapDay};
}

int expandTwoDigitYear(int twoDigits, int thisYear) {
  const int latest = thisYear + 1;
  // The years to step back, 0 to 99: for 28 in 2026, 2027 - 28 = 1999 leaves 99, hence 1928.
  // Adding 100 covers a negative remainder.
  const int back = ((latest - twoDigits) % 100 + 100) % 100;
  return latest - back;
}

LongNumber dateOf(const LocalTime& time) {
  return dayCount(time.year, time.month, time.day);
}

LongNumber yearOf(LongNumber date) {
  return {calendarDateOf(date).year};
}
LongNumber monthOf(LongNumber date) {
  return {calendarDateOf(date).month};
}
LongNumber dayOf(LongNumber date) {
  return {calendarDateOf(date).day};
}

TextValue reportDateText(const LocalTime& time) {
  char text[48];
  std::snprintf(text, sizeof text, "%2d/%02d/%02d", time.month, time.day, time.year - 1900);
  return TextValue(text);
}

TextValue reportTimeText(const LocalTime& time) {
  const bool afternoon = time.hour >= 12;
  const int hour = time.hour > 12 ? time.hour - 12 : time.hour;
  char text[48];
  std::snprintf(text, sizeof text, "%2d:%02d %s", hour, time.minute, afternoon ? "PM" : "AM");
  return TextValue(text);
}

}  // namespace tkrx
