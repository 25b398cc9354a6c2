#pragma once

#include "app/quote_layout.h"
#include "platform/clock.h"
#include "values/fixed_text.h"
#include "values/numbers.h"
#include "values/text_value.h"

namespace tkrx {

// Today's month and day and the year of the day before today, which every quote of one day
// takes, with the date MM/DD/YY they make.
struct QuoteDay {
  FixedText month{2};
  FixedText day{2};
  FixedText year{2};
  TextValue date;
};

// The quote day of the clock's date, worked out again only when that date is another.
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

// The values taken from one quote line.
struct QuoteRow {
  FixedText ticker{7};
  DecimalNumber volume{9, 0};
  DecimalNumber high{6, 3};
  DecimalNumber low{6, 3};
  DecimalNumber last{6, 3};
  FixedText updateText{5};
  bool isDated = false;
  // The day the row was taken on; it outlives the row.
  const QuoteDay* today = nullptr;
  // Taken once from the fields above for the four output lines, which use each several
  // times: the ticker without its trailing blanks, textOf each number, and dateText.
  TextValue tickerText;
  TextValue volumeText;
  TextValue highText;
  TextValue lowText;
  TextValue lastText;
  TextValue quoteDate;
};

// Takes the quote row out of a line of the given layout on the given day.
QuoteRow takeQuoteRow(const FixedText& line, const QuoteLayout& layout, bool removeSpaces,
                      const QuoteDay& today);

// The quote's date MM/DD/YY: the update column's when it holds a date, else today's.
TextValue dateText(const QuoteRow& row);

}  // namespace tkrx
