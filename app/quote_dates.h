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

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The year of the latest day with this month and day that is not after today, since a report
// holds no quote from the future: this year's, last year's for a day still to come, and for
// 29 February that of the last leap year. Nothing for a month and day that no year has (2/31).
std::optional<int> latestYearOf(int month, int day, const CalendarDate& today);

// A date as the outputs have always written it, M/D/YY (one or two digits each part): its
// two-digit year is the latest year with those digits that is not after this year, since no
// quote comes from the future (a day later this year is a clock set wrong, not a quote of a
// century ago). Nothing for a text that is no such date of the calendar.
// One family: part by part as the rule reads (the plain twin, the slow path); MM/DD/YY, the
// form of every quote's date, as one word (the fast path), any other text by the plain twin;
// and the dispatcher the program calls.
std::optional<CalendarDate> readQuoteDatePlain(std::string_view text, const CalendarDate& today);
std::optional<CalendarDate> readQuoteDateWords(std::string_view text, const CalendarDate& today);
inline std::optional<CalendarDate> readQuoteDate(std::string_view text, const CalendarDate& today) {
  return readQuoteDateWords(text, today);
}

// Such a date text in ISO 8601, in one family: read as a day and printed (the plain twin), and
// MM/DD/YY's bytes moved into place in a register, the century found from today's (the fast
// path, bench/README.md, "The output forms"), any other text by the plain twin; and the
// dispatcher. Nothing for a text that is no date.
std::optional<ShownDate> isoQuoteDatePlain(std::string_view text, const CalendarDate& today);
std::optional<ShownDate> isoQuoteDateWords(std::string_view text, const CalendarDate& today);
inline std::optional<ShownDate> isoQuoteDate(std::string_view text, const CalendarDate& today) {
  return isoQuoteDateWords(text, today);
}

// The date in the form asked for, in one family: printed as the form reads (the plain twin),
// and its eight digits made at once by the number writers' digit word and put in place (the
// fast path, bench/README.md, "The output forms"); and the dispatcher.
ShownDate showDatePlain(const CalendarDate& date, DateForm form);
ShownDate showDateWords(const CalendarDate& date, DateForm form);
inline ShownDate showDate(const CalendarDate& date, DateForm form) {
  return showDateWords(date, form);
}

}  // namespace tkrx
