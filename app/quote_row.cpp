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

TextValue yearTextOf(LongNumber year) {
  if (compareValues(year, 2000) < 0) {
    return textOf(subtract(year, LongNumber{1900}));
  }
  return twoDigits(subtract(year, LongNumber{2000}));
}

// A report holds no quote from the future: an update date past today's month and day is
// last year's. The update text is MM/DD; a part that is no number reads as 0.
bool isAfterToday(const FixedText& updateText, LongNumber today) {
  const int byMonth = compareValues(realOf(subText(updateText, 1, 2)), monthOf(today));
  return byMonth > 0 ||
         (byMonth == 0 && compareValues(realOf(subText(updateText, 4, 2)), dayOf(today)) > 0);
}

LongNumber quoteYear(const QuoteRow& row, LongNumber today) {
  const LongNumber thisYear = yearOf(today);
  if (row.isDated && isAfterToday(row.updateText, today)) {
    return subtract(thisYear, LongNumber{1});
  }
  return thisYear;
}

void storeNumber(DecimalNumber& target, const FixedText& line, int column) {
  storeValue(target, subText(line, column, numberWidth));
}

}  // namespace

QuoteRow takeQuoteRow(const FixedText& line, const QuoteLayout& layout, bool removeSpaces,
                      const Clock& clock) {
  QuoteRow row;
  storeValue(row.ticker, tickerOf(line, removeSpaces));
  storeNumber(row.volume, line, layout.volumeColumn);
  storeNumber(row.high, line, layout.highColumn);
  storeNumber(row.low, line, layout.lowColumn);
  storeNumber(row.last, line, layout.lastColumn);
  storeValue(row.updateText, updateTextOf(line, layout));
  row.isDated = line.at(layout.dateMarkerColumn) == '/';

  const LongNumber today = todayDate(clock);
  storeValue(row.month, twoDigits(monthOf(today)));
  storeValue(row.day, twoDigits(dayOf(today)));
  storeValue(row.year, yearTextOf(quoteYear(row, today)));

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
    return concatText(trimTrailing(row.updateText), slash, trimTrailing(row.year));
  }
  return concatText(trimTrailing(row.month), slash, trimTrailing(row.day), slash,
                    trimTrailing(row.year));
}

}  // namespace tkrx
