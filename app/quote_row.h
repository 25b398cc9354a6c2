#pragma once

#include "app/quote_layout.h"
#include "platform/clock.h"
#include "values/fixed_text.h"
#include "values/numbers.h"
#include "values/text_value.h"

namespace tkrx {

// The values taken from one quote line.
struct QuoteRow {
  FixedText ticker{7};
  DecimalNumber volume{9, 0};
  DecimalNumber high{6, 3};
  DecimalNumber low{6, 3};
  DecimalNumber last{6, 3};
  FixedText updateText{5};
  bool isDated = false;
  FixedText month{2};
  FixedText day{2};
  FixedText year{2};
  // Taken once from the fields above for the four output lines, which use each several
  // times: the ticker without its trailing blanks, textOf each number, and dateText.
  TextValue tickerText;
  TextValue volumeText;
  TextValue highText;
  TextValue lowText;
  TextValue lastText;
  TextValue quoteDate;
};

// Takes the quote row out of a line of the given layout; month and day are today's. The
// year is today's, or the year before for an update date past today's month and day.
QuoteRow takeQuoteRow(const FixedText& line, const QuoteLayout& layout, bool removeSpaces,
                      const Clock& clock);

// The quote's date MM/DD/YY: the update column's when it holds a date, else today's.
TextValue dateText(const QuoteRow& row);

}  // namespace tkrx
