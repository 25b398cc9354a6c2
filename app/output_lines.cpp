#include "app/output_lines.h"

#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

const TextValue comma(",");
const TextValue quote("\"");

// The part after the ticker goes through a 60-character field, whose blank
// padding the line carries until the record is written without it.
TextValue bodyOf(const TextValue& text) {
  FixedText body(60);
  storeValue(body, text);
  return textOf(body);
}

TextValue quotedTicker(const QuoteRow& row) {
  return concatText(quote, trimTrailing(row.ticker), quote);
}

}  // namespace

TextValue quickenLine(const QuoteRow& row) {
  TextValue line = concatText(quotedTicker(row), comma, textOf(row.last));
  if (row.isDated) {
    line = concatText(line, comma, trimTrailing(row.updateText), TextValue("/"),
                      trimTrailing(row.year));
  }
  return line;
}

TextValue spreadsheetLine(const QuoteRow& row) {
  const TextValue body =
      bodyOf(concatText(textOf(row.last), comma, dateText(row), comma, textOf(row.high), comma,
                        textOf(row.low), comma, textOf(row.volume)));
  return concatText(quotedTicker(row), comma, body);
}

TextValue metaStockLine(const QuoteRow& row, const FixedText& period) {
  const TextValue body =
      bodyOf(concatText(dateText(row), comma, textOf(row.high), comma, textOf(row.low), comma,
                        textOf(row.last), comma, textOf(row.volume)));
  return concatText(trimTrailing(row.ticker), comma, trimTrailing(period), comma, body);
}

}  // namespace tkrx
