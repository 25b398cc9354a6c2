#include "app/quote_row.h"

#include <array>

#include "values/conversions.h"
#include "values/dates.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// Removing one inner blank of the ticker: when the blank column holds a blank and
// the next column does not, the ticker is columns 2 up to the blank, trimmed,
// followed by the columns after it up to 8, trimmed. Later rules win.
struct SpaceRule {
  int blankColumn;
};
constexpr std::array<SpaceRule, 3> spaceRules{{{4}, {5}, {6}}};
constexpr int tickerLastColumn = tickerColumn + tickerWidth - 1;
static_assert(tickerWidth <= TickerText::capacity);

TextValue tickerOf(const FixedText& line, bool removeSpaces) {
  TextValue ticker = trimTrailing(subText(line, tickerColumn, tickerWidth));
  if (!removeSpaces) {
    return ticker;
  }
  for (const SpaceRule& rule : spaceRules) {
    const int blank = rule.blankColumn;
    if (line.at(blank) == ' ' && line.at(blank + 1) != ' ') {
      ticker = concatText(trimTrailing(subText(line, tickerColumn, blank - tickerColumn)),
                          trimTrailing(subText(line, blank + 1, tickerLastColumn - blank)));
    }
  }
  return ticker;
}

TextValue updateTextOf(const FixedText& line, const QuoteLayout& layout) {
  if (line.at(layout.updateColumn) == ' ') {
    return concatText(TextValue("0"),
                      trimTrailing(subText(line, layout.updateColumn + 1, updateWidth - 1)));
  }
  return trimTrailing(subText(line, layout.updateColumn, updateWidth));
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

// A report holds no quote from the future: an update date past today's month and day is
// last year's. The update text is MM/DD; a part that is no number reads as 0.
bool isAfterToday(const FixedText& updateText, const QuoteDay& today) {
  const int byMonth = compareValues(realOf(subText(updateText, 1, 2)), today.monthNumber);
  return byMonth > 0 ||
         (byMonth == 0 && compareValues(realOf(subText(updateText, 4, 2)), today.dayNumber) > 0);
}

// The columns of a number, read straight from the record: the same text as subText takes, for
// every layout's numbers end within the record.
static_assert(layoutA.lastColumn + numberWidth - 1 <= quoteRecordLength);
static_assert(layoutB.lastColumn + numberWidth - 1 <= quoteRecordLength);
void storeNumber(DecimalNumber& target, const FixedText& line, int column) {
  storeDecimalText(target, line.view().substr(static_cast<std::size_t>(column - 1), numberWidth));
}

void storeNumberText(NumberText& text, const DecimalNumber& number) {
  text.assignWritten([&](char* out) { return writeDecimalText(out, number); });
}

// A dated quote's date: the update column's month and day with this year or the year before.
DateText updateDateOf(const QuoteRow& row) {
  DateText date;
  date.assign(concatText(trimTrailing(row.updateText), TextValue("/"),
                         trimTrailing(row.isLastYears ? row.today->lastYear : row.today->year))
                  .view());
  return date;
}

QuoteDay quoteDayOf(LongNumber today) {
  QuoteDay day;
  day.monthNumber = monthOf(today);
  day.dayNumber = dayOf(today);
  storeValue(day.month, twoDigits(day.monthNumber));
  storeValue(day.day, twoDigits(day.dayNumber));
  storeValue(day.year, yearTextOf(yearOf(today)));
  storeValue(day.lastYear, yearTextOf(subtract(yearOf(today), LongNumber{1})));
  const TextValue slash("/");
  day.dateText.assign(concatText(trimTrailing(day.month), slash, trimTrailing(day.day), slash,
                                 trimTrailing(day.year))
                          .view());
  return day;
}

}  // namespace

const QuoteDay& QuoteDays::today() {
  const LongNumber date = todayDate(clock_);
  if (!known_ || date != knownDate_) {
    day_ = quoteDayOf(date);
    knownDate_ = date;
    known_ = true;
  }
  return day_;
}

QuoteRow takeQuoteRow(const FixedText& line, const QuoteLayout& layout, bool removeSpaces,
                      const QuoteDay& today) {
  QuoteRow row;
  storeValue(row.ticker, tickerOf(line, removeSpaces));
  storeNumber(row.volume, line, layout.volumeColumn);
  storeNumber(row.high, line, layout.highColumn);
  storeNumber(row.low, line, layout.lowColumn);
  storeNumber(row.last, line, layout.lastColumn);
  storeValue(row.updateText, updateTextOf(line, layout));
  row.isDated = line.at(layout.dateMarkerColumn) == '/';

  row.today = &today;
  row.isLastYears = row.isDated && isAfterToday(row.updateText, today);

  row.tickerText.assign(trimTrailing(row.ticker).view());
  storeNumberText(row.volumeText, row.volume);
  storeNumberText(row.highText, row.high);
  storeNumberText(row.lowText, row.low);
  storeNumberText(row.lastText, row.last);
  row.quoteDate = row.isDated ? updateDateOf(row) : today.dateText;
  return row;
}

}  // namespace tkrx
