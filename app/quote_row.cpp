#include "app/quote_row.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "app/quote_dates.h"
#include "values/byte_classes.h"
#include "values/conversions.h"
#include "values/dates.h"
#include "values/number_text.h"
#include "values/short_decimal.h"
#include "values/text_functions.h"
#include "values/word_bytes.h"

namespace tkrx {
namespace {

// The record's columns are read eight bytes at a time, the first in the lowest byte: every
// column read here and the seven after it lie within the record.
static_assert(tickerColumn + bytesPerWord - 1 <= quoteRecordLength);
static_assert(layoutA.updateColumn + bytesPerWord - 1 <= quoteRecordLength);
static_assert(layoutB.updateColumn + bytesPerWord - 1 <= quoteRecordLength);

std::uint64_t wordAt(const char* cells, int column) {
  return loadWord(cells + column - 1);
}

// The word's first count bytes, the others blanks.
std::uint64_t firstBytes(std::uint64_t word, int count) {
  return (word & lowBytes(count)) | (eachByte(' ') & ~lowBytes(count));
}

// Removing one inner blank of the ticker: when the blank column holds a blank and the next
// column does not, the ticker is columns 2 up to the blank, trimmed, followed by the columns
// after it up to 8, trimmed. Later rules win, so the last that holds is the one taken.
constexpr std::array<int, 3> blankColumnsLastFirst{6, 5, 4};
static_assert(tickerColumn + tickerWidth - 1 <= static_cast<int>(classifiedBytes));
static_assert(tickerWidth == 7 && TickerText::capacity == bytesPerWord);

void takeTicker(QuoteRow& row, const char* cells, const ByteClasses& classes, TickerSpaces spaces) {
  // Bit i for column 2 + i: the ticker's columns that hold no blank.
  const unsigned filled =
      static_cast<unsigned>(~classes.blanks >> (tickerColumn - 1)) & ((1U << tickerWidth) - 1);
  const std::uint64_t columns = wordAt(cells, tickerColumn);
  std::uint64_t ticker = columns;
  int length = std::bit_width(filled);
  for (const int blank : blankColumnsLastFirst) {
    const int at = blank - tickerColumn;
    // A blank at the rule's column, and none in the next.
    if (spaces == TickerSpaces::removed && ((filled >> at) & 3U) == 2U) {
      const int frontLength = std::bit_width(filled & ((1U << at) - 1));
      length = frontLength + std::bit_width(filled >> (at + 1));
      ticker = (columns & lowBytes(frontLength)) |
               ((columns >> (bitsPerByte * (at + 1))) << (bitsPerByte * frontLength));
      break;
    }
  }
  ticker = firstBytes(ticker, length);
  char bytes[bytesPerWord];
  std::memcpy(bytes, &ticker, sizeof bytes);
  row.tickerText.assignWritten([&](char* out) {
    std::memcpy(out, bytes, sizeof bytes);
    return out + length;
  });
}

// The update column as it stands, a blank first column read as 0, as a word: the bytes after
// it those that follow in the record.
std::uint64_t updateWordOf(const char* cells, const QuoteLayout& layout) {
  std::uint64_t update = wordAt(cells, layout.updateColumn);
  if (byteOf(update, 0) == ' ') {
    update = (update & ~0xFFULL) | '0';
  }
  return update;
}

// Month or day as two digits.
TextValue twoDigits(LongNumber value) {
  if (compareValues(value, 10) < 0) {
    return concatText(TextValue("0"), trimTrailing(value));
  }
  return trimTrailing(value);
}

TextValue yearTextOf(LongNumber year) {
  if (compareValues(year, 2000) < 0) {
    return textOf(subtract(year, LongNumber{1900}));
  }
  return twoDigits(subtract(year, LongNumber{2000}));
}

// The value of the month or the day of an update date, as realOf reads it: the two bytes at
// `at` of the update word, or the part's text when they are not two digits. The word, not the
// text just stored, is looked at first: reading the stored bytes back would be a store-to-load
// forwarding stall (bench/README.md, "The last round").
RealNumber partValue(std::uint64_t update, int at, std::string_view part) {
  const char tens = byteOf(update, at);
  const char ones = byteOf(update, at + 1);
  if (isDigit(tens) && isDigit(ones)) {
    return (tens - '0') * 10 + (ones - '0');
  }
  return readNumber(part);
}

// A report holds no quote from the future: an update date past today's month and day is
// last year's. The update text is MM/DD; a part that is no number reads as 0.
bool isAfterToday(std::uint64_t update, std::string_view text, const QuoteDay& today) {
  const int byMonth = compareValues(partValue(update, 0, text.substr(0, 2)), today.monthNumber);
  return byMonth > 0 || (byMonth == 0 && compareValues(partValue(update, 3, text.substr(3, 2)),
                                                       today.dayNumber) > 0);
}

// Any column the usual path does not take: the general conversion, kept out of that path.
[[gnu::noinline]] char* writeOtherColumnText(char* out, const DecimalNumber& kind,
                                             std::string_view columns) {
  return writeStoredDecimalText(out, kind, columns);
}

// One for each kind: its digits are constants in the number's conversion.
static_assert(layoutA.lastColumn + numberWidth - 1 <= static_cast<int>(classifiedBytes));
static_assert(layoutB.lastColumn + numberWidth - 1 <= static_cast<int>(classifiedBytes));
template <const DecimalNumber& Kind>
[[gnu::always_inline]] inline void takeNumber(NumberText& text, const char* cells,
                                              const ByteClasses& classes, int column) {
  static_assert(takesAlignedColumns(Kind.integerDigits(), Kind.fractionDigits()));
  const auto columnBits = [&](std::uint64_t bits) { return (bits >> (column - 1)) & 0xFF; };
  const ByteClasses bits{columnBits(classes.digits), columnBits(classes.blanks),
                         columnBits(classes.zeros)};
  text.assignWritten([&](char* out) {
    if (char* const end = writeAlignedColumnText(out, wordAt(cells, column), bits,
                                                 Kind.integerDigits(), Kind.fractionDigits())) {
      return end;
    }
    return writeOtherColumnText(
        out, Kind, std::string_view(cells + column - 1, static_cast<std::size_t>(numberWidth)));
  });
}

// The update column that names 29 February, as the update word's first bytes.
constexpr std::string_view leapDayUpdate = "02/29";
static_assert(leapDayUpdate.size() == updateWidth);
std::uint64_t leapDayWord() {
  return loadWordPart(leapDayUpdate.data(), leapDayUpdate.size());
}

// A dated quote's date: the update column's month and day with this year, or with the year
// before for a month and day still to come, or for 29 February with the year of the last one;
// update is the update column's word. Made in a register, the pieces each trimmed and put in
// place at once: put together in memory and read back as a word, it was a store-to-load
// forwarding stall (bench/README.md, "The last round").
static_assert(updateWidth + 1 + yearWidth <= DateText::capacity &&
              DateText::capacity == bytesPerWord);
DateText updateDateOf(std::uint64_t update, const QuoteDay& today) {
  char updateText[bytesPerWord];
  storeWord(updateText, update);
  const bool leapDay = (update & lowBytes(updateWidth)) == leapDayWord();
  const FixedText& year =
      leapDay
          ? today.leapDayYear
          : (isAfterToday(update, std::string_view(updateText, updateWidth), today) ? today.lastYear
                                                                                    : today.year);
  const std::uint64_t monthDay = firstBytes(update, updateWidth);
  static_assert(yearWidth == sizeof(std::uint16_t));
  std::uint16_t yearBytes = 0;
  std::memcpy(&yearBytes, year.view().data(), sizeof yearBytes);
  const std::uint64_t yearDigits = firstBytes(yearBytes, yearWidth);
  const int monthDayLength = static_cast<int>(trimmedWordLength(monthDay));
  const int yearLength = static_cast<int>(trimmedWordLength(yearDigits));
  const std::uint64_t date =
      (monthDay & lowBytes(monthDayLength)) |
      (static_cast<std::uint64_t>('/') << (bitsPerByte * monthDayLength)) |
      ((yearDigits & lowBytes(yearLength)) << (bitsPerByte * (monthDayLength + 1)));
  DateText text;
  text.assignWritten([&](char* out) {
    storeWord(out, date);
    return out + monthDayLength + 1 + yearLength;
  });
  return text;
}

QuoteDay quoteDayOf(LongNumber today) {
  QuoteDay day;
  day.yearNumber = yearOf(today);
  day.monthNumber = monthOf(today);
  day.dayNumber = dayOf(today);
  storeValue(day.month, twoDigits(day.monthNumber));
  storeValue(day.day, twoDigits(day.dayNumber));
  storeValue(day.year, yearTextOf(yearOf(today)));
  storeValue(day.lastYear, yearTextOf(subtract(yearOf(today), LongNumber{1})));
  day.date = {static_cast<int>(day.yearNumber.value), static_cast<int>(day.monthNumber.value),
              static_cast<int>(day.dayNumber.value)};
  storeValue(day.leapDayYear, yearTextOf(LongNumber{*latestYearOf(2, 29, day.date)}));
  const TextValue slash("/");
  day.dateText.assign(concatText(trimTrailing(day.month), slash, trimTrailing(day.day), slash,
                                 trimTrailing(day.year))
                          .view());
  return day;
}

}  // namespace

const QuoteDay& QuoteDays::today() {
  const LocalTime now = clock_.now();
  // The same calendar date is the same day; its count is not needed to see that.
  if (!known_ || now.day != knownTime_.day || now.month != knownTime_.month ||
      now.year != knownTime_.year) {
    day_ = quoteDayOf(dateOf(now));
    knownTime_ = now;
    known_ = true;
  }
  return day_;
}

QuoteRow takeQuoteRowPlain(const FixedText& line, const QuoteLayout& layout, TickerSpaces spaces,
                           const QuoteDay& today) {
  const FixedText record(quoteRecordLength, line.view());
  const std::string_view cells = record.view();
  const auto columns = [&](int first, int count) {
    return cells.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
  };
  const auto trimmed = [](std::string_view text) {
    return text.substr(0, trimmedLengthPlain(text));
  };
  const auto at = [&](int column) { return cells[static_cast<std::size_t>(column - 1)]; };
  QuoteRow row;

  // The ticker is columns 2 to 8, trimmed. Removing one inner blank: when column 4, 5 or 6
  // holds a blank and the next does not, it is the columns from 2 up to the blank, trimmed,
  // followed by those after it up to 8, trimmed; the last rule that holds wins.
  TextValue ticker(trimmed(columns(tickerColumn, tickerWidth)));
  for (const int blank : {4, 5, 6}) {
    if (spaces == TickerSpaces::removed && at(blank) == ' ' && at(blank + 1) != ' ') {
      ticker = concatText(
          TextValue(trimmed(columns(tickerColumn, blank - tickerColumn))),
          TextValue(trimmed(columns(blank + 1, tickerColumn + tickerWidth - 1 - blank))));
    }
  }
  row.tickerText.assign(ticker.view());

  // Each number as its kind stores it.
  const auto numberText = [&](NumberText& text, const DecimalNumber& kind, int column) {
    text.assignWritten([&](char* out) {
      return writeStoredDecimalTextPlain(out, kind, columns(column, numberWidth));
    });
  };
  numberText(row.volumeText, volumeKind, layout.volumeColumn);
  numberText(row.highText, priceKind, layout.highColumn);
  numberText(row.lowText, priceKind, layout.lowColumn);
  numberText(row.lastText, priceKind, layout.lastColumn);

  // The update column, a blank first column read as 0.
  TextValue update(columns(layout.updateColumn, updateWidth));
  if (at(layout.updateColumn) == ' ') {
    update = concatText(TextValue("0"), update.view().substr(1));
  }

  // The quote's date: today's, or the update column's month and day with this year, or with
  // the year before for a month and day past today's, or for 29 February with the year of the
  // last one: the latest such day that is not after today.
  row.isDated = at(layout.dateMarkerColumn) == '/';
  if (!row.isDated) {
    row.quoteDate = today.dateText;
    return row;
  }
  const std::string_view monthDay = update.view();
  const int byMonth = compareValues(readNumber(monthDay.substr(0, 2)), today.monthNumber);
  const bool afterToday =
      byMonth > 0 ||
      (byMonth == 0 && compareValues(readNumber(monthDay.substr(3, 2)), today.dayNumber) > 0);
  const FixedText& year = monthDay == leapDayUpdate ? today.leapDayYear
                          : afterToday              ? today.lastYear
                                                    : today.year;
  row.quoteDate.assign(
      concatText(TextValue(trimmed(monthDay)), TextValue("/"), TextValue(trimmed(year.view())))
          .view());
  return row;
}

QuoteRow takeQuoteRowWords(const FixedText& line, const QuoteLayout& layout, TickerSpaces spaces,
                           const QuoteDay& today) {
  // A record is always as wide as a quote line's record; any other is padded or cut to it.
  const FixedText* record = &line;
  FixedText padded(quoteRecordLength);
  if (line.width() != quoteRecordLength) {
    padded.store(line.view());
    record = &padded;
  }
  const char* const cells = record->view().data();
  QuoteRow row;
  static_assert(quoteRecordLength >= static_cast<int>(classifiedBytes));
  const ByteClasses classes = classesOf(cells);
  takeTicker(row, cells, classes, spaces);
  takeNumber<volumeKind>(row.volumeText, cells, classes, layout.volumeColumn);
  takeNumber<priceKind>(row.highText, cells, classes, layout.highColumn);
  takeNumber<priceKind>(row.lowText, cells, classes, layout.lowColumn);
  takeNumber<priceKind>(row.lastText, cells, classes, layout.lastColumn);
  row.isDated = cells[layout.dateMarkerColumn - 1] == '/';
  row.quoteDate = row.isDated ? updateDateOf(updateWordOf(cells, layout), today) : today.dateText;
  return row;
}

}  // namespace tkrx
