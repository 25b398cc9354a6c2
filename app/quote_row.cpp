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

TextValue yearTextOf(LongNumber yesterday) {
  const LongNumber year = yearOf(yesterday);
  if (compareValues(year, 2000) < 0) {
    return textOf(subtract(year, LongNumber{1900}));
  }
  return twoDigits(subtract(year, LongNumber{2000}));
}

// The columns of a number, read straight from the record: the same text as subText takes, for
// every layout's numbers end within the record.
static_assert(layoutA.lastColumn + numberWidth - 1 <= quoteRecordLength);
static_assert(layoutB.lastColumn + numberWidth - 1 <= quoteRecordLength);
void storeNumber(DecimalNumber& target, const FixedText& line, int column) {
  storeDecimalText(target, line.view().substr(static_cast<std::size_t>(column - 1), numberWidth));
}

bool sameDate(const LocalTime& a, const LocalTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

QuoteDay quoteDayOf(LongNumber today) {
  QuoteDay day;
  storeValue(day.month, twoDigits(monthOf(today)));
  storeValue(day.day, twoDigits(dayOf(today)));
  storeValue(day.year, yearTextOf(subtract(today, LongNumber{1})));
  const TextValue slash("/");
  day.date = concatText(trimTrailing(day.month), slash, trimTrailing(day.day), slash,
                        trimTrailing(day.year));
  return day;
}

}  // namespace

const QuoteDay& QuoteDays::today() {
  const LocalTime now = clock_.now();
  if (!known_ || !sameDate(now, knownTime_)) {
    day_ = quoteDayOf(dayCount(now.year, now.month, now.day));
    knownTime_ = now;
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

  appendTexts(row.tickerText, trimTrailing(row.ticker));
  appendTexts(row.volumeText, row.volume);
  appendTexts(row.highText, row.high);
  appendTexts(row.lowText, row.low);
  appendTexts(row.lastText, row.last);
  appendTexts(row.quoteDate, dateText(row));
  return row;
}

TextValue dateText(const QuoteRow& row) {
  const TextValue slash("/");
  if (row.isDated) {
    return concatText(trimTrailing(row.updateText), slash, trimTrailing(row.today->year));
  }
  return row.today->date;
}

}  // namespace tkrx
