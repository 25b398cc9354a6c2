#pragma once

#include "app/quote_dates.h"
#include "app/quote_layout.h"
#include "platform/clock.h"
#include "values/fixed_text.h"
#include "values/number_text.h"
#include "values/numbers.h"
#include "values/short_text.h"

namespace tkrx {

// A quote's date MM/DD/YY, the update column's month and day or today's, each part trimmed.
using DateText = ShortText<8>;
using TickerText = ShortText<8>;
using NumberText = ShortText<numberTextLength>;

// A number column is read as one word, with the rules for aligned columns.
static_assert(numberWidth == alignedColumnWidth);

// Today's year and the year before, as two digits.
inline constexpr int yearWidth = 2;

// What every quote of one day takes: today's month, day and year, the year before for update
// dates past today's, the year of the last 29 February, and today's date MM/DD/YY and as a date of
// the calendar.
struct QuoteDay {
  LongNumber yearNumber;
  LongNumber monthNumber;
  LongNumber dayNumber;
  FixedText month{2};
  FixedText day{2};
  FixedText year{yearWidth};
  FixedText lastYear{yearWidth};
  FixedText leapDayYear{yearWidth};
  DateText dateText;
  CalendarDate date;
};

// The quote day of the clock's date, read for every quote and worked out again only when that
// date is another.
class QuoteDays {
 public:
  explicit QuoteDays(const Clock& clock) : clock_(clock) {}
  const QuoteDay& today();

 private:
  const Clock& clock_;
  bool known_ = false;
  LocalTime knownTime_;
  QuoteDay day_;
};

// The kinds of a quote's numbers: the volume, and the high, low and last prices.
inline constexpr DecimalNumber volumeKind{9, 0};
inline constexpr DecimalNumber priceKind{6, 3};

// REMOVE SPACES=: whether one blank inside a ticker is taken out.
enum class TickerSpaces { kept, removed };

// The values taken from one quote line.
struct QuoteRow {
  // Taken once for the four output lines, which use each several times: the ticker without
  // its trailing blanks, the text of each number as stored in its kind, whether the update
  // column holds a date, and the quote's date: the update column's when it does, else today's.
  TickerText tickerText;
  NumberText volumeText;
  NumberText highText;
  NumberText lowText;
  NumberText lastText;
  bool isDated = false;
  DateText quoteDate;
};

// Takes the quote row out of a line of the given layout on the given day, in one family that
// gives the same row: column by column as the rules say (the plain twin, the slow path, to be
// read first), a word and a block of byte classes at a time (the fast path), and the
// dispatcher the program calls.
QuoteRow takeQuoteRowPlain(const FixedText& line, const QuoteLayout& layout, TickerSpaces spaces,
                           const QuoteDay& today);
QuoteRow takeQuoteRowWords(const FixedText& line, const QuoteLayout& layout, TickerSpaces spaces,
                           const QuoteDay& today);
inline QuoteRow takeQuoteRow(const FixedText& line, const QuoteLayout& layout, TickerSpaces spaces,
                             const QuoteDay& today) {
  return takeQuoteRowWords(line, layout, spaces, today);
}

}  // namespace tkrx
