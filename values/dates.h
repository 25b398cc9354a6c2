#pragma once

#include "platform/clock.h"
#include "values/numbers.h"
#include "values/text_value.h"

namespace tkrx {

// A date is a day count: the days elapsed since 28 December 1800, so 1 January 1801 is day 4
// and 31 December 2099 is day 109211.
inline constexpr int firstDay = 4;
inline constexpr int lastDay = 109211;

// The day count of a calendar date, or -1 for a date outside 1801..2099 or not in the
// calendar. A year below 100 is taken as 1900 + year.
LongNumber dayCount(int year, int month, int day);

// The year a two-digit year (0 to 99) of a quote's date stands for: the latest year with those
// two last digits that is not after the year after thisYear. No quote comes from the future,
// but a run that goes past New Year's Eve dates its last quotes in the year it began.
int expandTwoDigitYear(int twoDigits, int thisYear);

// The day count of a local time's calendar date.
LongNumber dateOf(const LocalTime& time);

// The year, month and day of a day count; 0 for a count outside firstDay..lastDay.
LongNumber yearOf(LongNumber date);
LongNumber monthOf(LongNumber date);
LongNumber dayOf(LongNumber date);

// The date and time lines of the fatal-error report: " 3/07/94" and " 0:12 AM".
TextValue reportDateText(const LocalTime& time);
TextValue reportTimeText(const LocalTime& time);

}  // namespace tkrx
