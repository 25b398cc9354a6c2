#include "app/quote_dates.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "values/number_text.h"
#include "values/short_decimal.h"

namespace tkrx {
namespace {

constexpr int yearsInCentury = 100;
constexpr int monthsInYear = 12;
constexpr int february = 2;
constexpr int leapDay = 29;
constexpr int shortestMonth = 28;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, monthsInYear> lengths{31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};
  return month == february && isLeapYear(year) ? leapDay
                                               : lengths[static_cast<std::size_t>(month - 1)];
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
  for (const char c : text.substr(0, end)) {
    if (!isDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  text.remove_prefix(last ? end : end + 1);
  return value;
}

std::optional<CalendarDate> dateOf(int shortYear, int month, int day, const CalendarDate& today) {
  if (month < 1 || month > monthsInYear || day < 1) {
    return std::nullopt;
  }
  const CalendarDate date{today.year - (today.year - shortYear) % yearsInCentury, month, day};
  // Every month has 28 days: the others are looked up.
  if (day > shortestMonth && day > daysInMonth(date.year, month)) {
    return std::nullopt;
  }
  return date;
}

// MM/DD/YY as a word, the first byte the lowest: digits at bytes 0, 1, 3, 4, 6 and 7, slashes
// at 2 and 5.
constexpr std::uint64_t digitPlaces = 0x8080008080008080ULL;
constexpr std::uint64_t slashPlaces = 0x0000FF0000FF0000ULL;
constexpr std::uint64_t slashes = eachByte('/') & slashPlaces;

// The text as a word when it is MM/DD/YY.
std::optional<std::uint64_t> twoDigitPartsOf(std::string_view text) {
  if (text.size() != bytesPerWord) {
    return std::nullopt;
  }
  const std::uint64_t word = loadWord(text.data());
  if ((digitBytes(word) & digitPlaces) != digitPlaces || (word & slashPlaces) != slashes) {
    return std::nullopt;
  }
  return word;
}

int twoDigitsAt(std::uint64_t values, int at) {
  return static_cast<int>((values >> (bitsPerByte * at)) & 0xFF) * 10 +
         static_cast<int>((values >> (bitsPerByte * (at + 1))) & 0xFF);
}

// The bytes of a word, from byte `from` on, `count` of them, put at byte `at`.
std::uint64_t bytesAt(std::uint64_t word, int from, int count, int at) {
  const std::uint64_t kept = (word >> (bitsPerByte * from)) & lowBytes(count);
  return kept << (bitsPerByte * at);
}

}  // namespace

std::optional<int> latestYearOf(int month, int day, const CalendarDate& today) {
  // 29 February is in some year; the other days need the length of a month that is not
  // February's.
  if (month < 1 || month > monthsInYear || day < 1 ||
      day > (month == february ? leapDay : daysInMonth(1, month))) {
    return std::nullopt;
  }
  const bool stillToCome = month > today.month || (month == today.month && day > today.day);
  int year = stillToCome ? today.year - 1 : today.year;
  while (day > daysInMonth(year, month)) {
    --year;
  }
  return year;
}

std::optional<CalendarDate> readQuoteDatePlain(std::string_view text, const CalendarDate& today) {
  const std::optional<int> month = readPart(text, PartEnd::slash);
  const std::optional<int> day = month ? readPart(text, PartEnd::slash) : std::nullopt;
  const std::optional<int> shortYear = day ? readPart(text, PartEnd::text) : std::nullopt;
  if (!shortYear) {
    return std::nullopt;
  }
  return dateOf(*shortYear, *month, *day, today);
}

std::optional<CalendarDate> readQuoteDateWords(std::string_view text, const CalendarDate& today) {
  const std::optional<std::uint64_t> word = twoDigitPartsOf(text);
  // Slow path: a part of one digit, or no date at all.
  if (!word) {
    return readQuoteDatePlain(text, today);
  }
  const std::uint64_t values = *word & eachByte(0x0F);
  return dateOf(twoDigitsAt(values, 6), twoDigitsAt(values, 0), twoDigitsAt(values, 3), today);
}

std::optional<ShownDate> isoQuoteDatePlain(std::string_view text, const CalendarDate& today) {
  const std::optional<CalendarDate> date = readQuoteDatePlain(text, today);
  return date ? std::optional(showDatePlain(*date, DateForm::iso)) : std::nullopt;
}

std::optional<ShownDate> isoQuoteDateWords(std::string_view text, const CalendarDate& today) {
  const std::optional<std::uint64_t> word = twoDigitPartsOf(text);
  if (!word) {
    return isoQuoteDatePlain(text, today);
  }
  const std::uint64_t values = *word & eachByte(0x0F);
  const int month = twoDigitsAt(values, 0);
  const int day = twoDigitsAt(values, 3);
  const int shortYear = twoDigitsAt(values, 6);
  // The latest year with those two digits that is not after this year.
  const int century = today.year / yearsInCentury - (shortYear > today.year % yearsInCentury);
  const int year = century * yearsInCentury + shortYear;
  if (month < 1 || month > monthsInYear || day < 1 ||
      (day > shortestMonth && day > daysInMonth(year, month))) {
    return std::nullopt;
  }
  // YYYY-MM-DD: the century's digits, then YY, MM and DD of the text with dashes between.
  const auto centuryDigits =
      static_cast<std::uint64_t>(('0' + century / 10) | ('0' + century % 10) << 8);
  const std::uint64_t first = centuryDigits | bytesAt(*word, 6, 2, 2) |
                              bytesAt(eachByte('-'), 0, 1, 4) | bytesAt(*word, 0, 2, 5) |
                              bytesAt(eachByte('-'), 0, 1, 7);
  const auto last = static_cast<std::uint16_t>(*word >> (bitsPerByte * 3));
  ShownDate shown;
  shown.assignWritten([&](char* out) {
    storeWord(out, first);
    std::memcpy(out + sizeof first, &last, sizeof last);
    return out + ShownDate::capacity;
  });
  return shown;
}

ShownDate showDatePlain(const CalendarDate& date, DateForm form) {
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

ShownDate showDateWords(const CalendarDate& date, DateForm form) {
  const auto year = static_cast<std::uint32_t>(date.year) % 10000;
  const auto month = static_cast<std::uint32_t>(date.month) % 100;
  const auto day = static_cast<std::uint32_t>(date.day) % 100;
  // Made in two registers and stored once each: the ten bytes of YYYY-MM-DD or MM/DD/YYYY,
  // the first eight of MM/DD/YY.
  std::uint64_t first = 0;
  std::uint16_t last = 0;
  int length = 0;
  if (form == DateForm::iso) {
    const std::uint64_t digits = eightDigitsWord((year * 100 + month) * 100 + day);
    first = bytesAt(digits, 0, 4, 0) | bytesAt(eachByte('-'), 0, 1, 4) | bytesAt(digits, 4, 2, 5) |
            bytesAt(eachByte('-'), 0, 1, 7);
    last = static_cast<std::uint16_t>(digits >> (bitsPerByte * 6));
    length = 10;
  } else {
    const std::uint64_t digits = eightDigitsWord((month * 100 + day) * 10000 + year);
    const int yearFrom = form == DateForm::monthDayYear ? 6 : 4;
    first = bytesAt(digits, 0, 2, 0) | bytesAt(eachByte('/'), 0, 1, 2) | bytesAt(digits, 2, 2, 3) |
            bytesAt(eachByte('/'), 0, 1, 5) | bytesAt(digits, yearFrom, 2, 6);
    last = static_cast<std::uint16_t>(digits >> (bitsPerByte * 6));
    length = form == DateForm::monthDayYear ? 8 : 10;
  }
  ShownDate shown;
  shown.assignWritten([&](char* out) {
    storeWord(out, first);
    std::memcpy(out + sizeof first, &last, sizeof last);
    return out + length;
  });
  return shown;
}

}  // namespace tkrx
