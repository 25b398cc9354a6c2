#include "app/quote_row.h"

#include <algorithm>
#include <array>

#include "values/conversions.h"
#include "values/dates.h"
#include "values/number_text.h"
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

// The columns of a record from first on, count of them, without their trailing blanks: the
// same text as subText and trimTrailing give, for every column read ends within the record.
static_assert(layoutA.updateColumn + updateWidth - 1 <= quoteRecordLength);
static_assert(layoutB.updateColumn + updateWidth - 1 <= quoteRecordLength);
std::string_view trimmedColumns(const FixedText& line, int first, int count) {
  const std::string_view taken =
      line.view().substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
  return taken.substr(0, trimmedLength(taken));
}

// The ticker ends in no blank: the columns taken last are trimmed and, when a rule joins
// them, the first of them holds no blank.
void takeTicker(QuoteRow& row, const FixedText& line, bool removeSpaces) {
  std::string_view ticker = trimmedColumns(line, tickerColumn, tickerWidth);
  char joined[tickerWidth];
  for (const SpaceRule& rule : spaceRules) {
    const int blank = rule.blankColumn;
    if (removeSpaces && line.at(blank) == ' ' && line.at(blank + 1) != ' ') {
      const std::string_view front = trimmedColumns(line, tickerColumn, blank - tickerColumn);
      const std::string_view back = trimmedColumns(line, blank + 1, tickerLastColumn - blank);
      const char* end =
          std::copy(back.begin(), back.end(), std::copy(front.begin(), front.end(), joined));
      ticker = std::string_view(joined, static_cast<std::size_t>(end - joined));
    }
  }
  row.ticker.store(ticker);
  row.tickerText.assign(ticker);
}

void takeUpdateText(FixedText& target, const FixedText& line, const QuoteLayout& layout) {
  if (line.at(layout.updateColumn) != ' ') {
    target.store(trimmedColumns(line, layout.updateColumn, updateWidth));
    return;
  }
  char text[updateWidth] = {'0'};
  const std::string_view rest = trimmedColumns(line, layout.updateColumn + 1, updateWidth - 1);
  const char* end = std::copy(rest.begin(), rest.end(), text + 1);
  target.store(std::string_view(text, static_cast<std::size_t>(end - text)));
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

// The value of the month or the day of an update date, as realOf reads it.
RealNumber partValue(std::string_view part) {
  if (part.size() == 2 && isDigit(part[0]) && isDigit(part[1])) {
    return (part[0] - '0') * 10 + (part[1] - '0');
  }
  return readNumber(part);
}

// A report holds no quote from the future: an update date past today's month and day is
// last year's. The update text is MM/DD; a part that is no number reads as 0.
bool isAfterToday(const FixedText& updateText, const QuoteDay& today) {
  const std::string_view text = updateText.view();
  const int byMonth = compareValues(partValue(text.substr(0, 2)), today.monthNumber);
  return byMonth > 0 ||
         (byMonth == 0 && compareValues(partValue(text.substr(3, 2)), today.dayNumber) > 0);
}

// The columns of a number, read straight from the record: the same text as subText takes, for
// every layout's numbers end within the record.
static_assert(layoutA.lastColumn + numberWidth - 1 <= quoteRecordLength);
static_assert(layoutB.lastColumn + numberWidth - 1 <= quoteRecordLength);
// One for each kind: its digits are constants in the number's conversion.
template <const DecimalNumber& Kind>
void takeNumber(NumberText& text, const FixedText& line, int column) {
  const std::string_view columns =
      line.view().substr(static_cast<std::size_t>(column - 1), numberWidth);
  text.assignWritten([&](char* out) { return writeStoredDecimalText(out, Kind, columns); });
}

// A dated quote's date: the update column's month and day with this year, or with the year
// before for a month and day still to come.
DateText updateDateOf(const FixedText& updateText, const QuoteDay& today) {
  const std::string_view update = updateText.view();
  const std::string_view monthDay = update.substr(0, trimmedLength(update));
  const std::string_view year =
      (isAfterToday(updateText, today) ? today.lastYear : today.year).view();
  const std::string_view shownYear = year.substr(0, trimmedLength(year));
  DateText date;
  date.assignWritten([&](char* out) {
    out = std::copy(monthDay.begin(), monthDay.end(), out);
    *out++ = '/';
    return std::copy(shownYear.begin(), shownYear.end(), out);
  });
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

QuoteRow takeQuoteRow(const FixedText& line, const QuoteLayout& layout, bool removeSpaces,
                      const QuoteDay& today) {
  QuoteRow row;
  takeTicker(row, line, removeSpaces);
  takeNumber<volumeKind>(row.volumeText, line, layout.volumeColumn);
  takeNumber<priceKind>(row.highText, line, layout.highColumn);
  takeNumber<priceKind>(row.lowText, line, layout.lowColumn);
  takeNumber<priceKind>(row.lastText, line, layout.lastColumn);
  takeUpdateText(row.updateText, line, layout);
  row.isDated = line.at(layout.dateMarkerColumn) == '/';

  row.quoteDate = row.isDated ? updateDateOf(row.updateText, today) : today.dateText;
  return row;
}

}  // namespace tkrx
