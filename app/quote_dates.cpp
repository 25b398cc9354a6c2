#include "app/quote_dates.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace tkrx {
namespace {

constexpr int yearsInCentury = 100;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : lengths[static_cast<std::size_t>(month - 1)];
}

// Month and day end at a slash, the year at the end of the text.
enum class PartEnd { slash, text };

// One part of M/D/YY: one or two digits.
std::optional<int> readPart(std::string_view& text, PartEnd partEnd) {
  const bool last = partEnd == PartEnd::text;
  const std::size_t end = last ? text.size() : text.find('/');
  if (end == std::string_view::npos || end == 0 || end > 2) {
    return std::nullopt;
  }
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
  if (error != std::errc() || stop != text.data() + end) {
    return std::nullopt;
  }
  text.remove_prefix(last ? end : end + 1);
  return value;
}

}  // namespace

std::optional<CalendarDate> readQuoteDate(std::string_view text, const CalendarDate& today) {
  const std::optional<int> month = readPart(text, PartEnd::slash);
  const std::optional<int> day = month ? readPart(text, PartEnd::slash) : std::nullopt;
  const std::optional<int> shortYear = day ? readPart(text, PartEnd::text) : std::nullopt;
  if (!shortYear || *month < 1 || *month > 12 || *day < 1) {
    return std::nullopt;
  }
  const CalendarDate date{today.year - (today.year - *shortYear) % yearsInCentury, *month, *day};
  if (*day > daysInMonth(date.year, *month)) {
    return std::nullopt;
  }
  return date;
}

ShownDate showDate(const CalendarDate& date, DateForm form) {
  std::array<char, ShownDate::capacity + 1> text{};
  const unsigned year = static_cast<unsigned>(date.year) % 10000;
  const unsigned month = static_cast<unsigned>(date.month) % 100;
  const unsigned day = static_cast<unsigned>(date.day) % 100;
  switch (form) {
    case DateForm::monthDayYear:
      std::snprintf(text.data(), text.size(), "%02u/%02u/%02u", month, day, year % 100);
      break;
    case DateForm::iso:
      std::snprintf(text.data(), text.size(), "%04u-%02u-%02u", year, month, day);
      break;
    case DateForm::monthDayFullYear:
      std::snprintf(text.data(), text.size(), "%02u/%02u/%04u", month, day, year);
      break;
  }
  ShownDate shown;
  shown.assign(text.data());
  return shown;
}

ShownDate showQuoteDate(std::string_view text, DateForm form, const CalendarDate& today) {
  const std::optional<CalendarDate> date = readQuoteDate(text, today);
  if (form == DateForm::monthDayYear || !date) {
    ShownDate asItStands;
    asItStands.assign(text);
    return asItStands;
  }
  return showDate(*date, form);
}

}  // namespace tkrx
