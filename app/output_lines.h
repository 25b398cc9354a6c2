#pragma once

#include <cstddef>

#include "app/output_forms.h"
#include "app/price_lines.h"
#include "app/quote_dates.h"
#include "app/quote_row.h"
#include "app/settings.h"
#include "values/fixed_text.h"

namespace tkrx {

// Each writer puts one output line at out and returns its end; no line ends in a blank. The
// room at out must hold outputLineRoom bytes: the pieces of a line go in as blocks that may
// reach past its end.
inline constexpr std::size_t outputLineRoom = 160;

// "XYZ",50.125 and, for a quote dated by its update column, ,03/14/94 after it.
char* writeQuickenLine(char* out, const QuoteRow& row);
// "XYZ",50.125,03/15/94,51.25,49.875,123400 (also the history line).
char* writeSpreadsheetLine(char* out, const QuoteRow& row);
// XYZ,D,03/15/94,51.25,49.875,50.125,123400, the period being periodWidth characters wide.
char* writeMetaStockLine(char* out, const QuoteRow& row, const FixedText& period);

// The same lines with the date given in the form TKRX.INI asks for; the spreadsheet line with
// a decimal comma separates its fields with semicolons.
char* writeQuickenLine(char* out, const QuoteRow& row, const ShownDate& date);
// One family: each number's point made a comma in the line byte by byte (the plain twin), or
// a word at a time before it is put (the fast path, bench/README.md, "The output forms"); and
// the dispatcher.
char* writeSpreadsheetLinePlain(char* out, const QuoteRow& row, const ShownDate& date,
                                DecimalMark mark);
char* writeSpreadsheetLineWords(char* out, const QuoteRow& row, const ShownDate& date,
                                DecimalMark mark);
inline char* writeSpreadsheetLine(char* out, const QuoteRow& row, const ShownDate& date,
                                  DecimalMark mark) {
  return writeSpreadsheetLineWords(out, row, date, mark);
}
char* writeMetaStockLine(char* out, const QuoteRow& row, const FixedText& period,
                         const ShownDate& date);
// A price directive of output 4: P 1994-03-15 XYZ 50.125 USD, or its beancount form.
char* writePriceLine(char* out, const QuoteRow& row, const ShownDate& isoDate,
                     const PriceLines& lines);

}  // namespace tkrx
