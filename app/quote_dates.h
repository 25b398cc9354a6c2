#pragma once

#include <optional>
#include <string_view>

#include "values/short_text.h"

namespace tkrx {

// How outputs 1 to 3 write a date: MM/DD/YY as always, ISO 8601, or with four-digit years.
enum class DateForm { monthDayYear, iso, monthDayFullYear };

// A date in the form of an output: at most YYYY-MM-DD.
using ShownDate = ShortText<10>;

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A date as the outputs have always written it, M/D/YY (one or two digits each part): its two-digit
// year is the latest year with those digits that is not after this year, since no quote comes
// from the future (a day later this year is a clock set wrong, not a quote of a century ago).
// Nothing for a text that is no such date of the calendar.
std::optional<CalendarDate> readQuoteDate(std::string_view text, const CalendarDate& today);

// The date in the form asked for.
ShownDate showDate(const CalendarDate& date, DateForm form);

// Such a date text in the form asked for; a text that is no date stays as it is, so
// that nothing of it is lost.
ShownDate showQuoteDate(std::string_view text, DateForm form, const CalendarDate& today);

}  // namespace tkrx
