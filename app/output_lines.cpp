#include "app/output_lines.h"

#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

const TextValue comma(",");
const TextValue quote("\"");
const TextValue slash("/");

// The part after the ticker goes through a 60-character field, whose blank
// padding the line carries until the record is written without it.
constexpr int bodyWidth = 60;

}  // namespace

TextValue quickenLine(const QuoteRow& row) {
  TextValue line = concatText(quote, row.tickerText, quote, comma, row.lastText);
  if (row.isDated) {
    appendTexts(line, comma, trimTrailing(row.updateText), slash, trimTrailing(row.year));
  }
  return line;
}

TextValue spreadsheetLine(const QuoteRow& row) {
  FixedText body(bodyWidth);
  storeValue(body, concatText(row.lastText, comma, row.quoteDate, comma, row.highText, comma,
                              row.lowText, comma, row.volumeText));
  return concatText(quote, row.tickerText, quote, comma, body);
}

TextValue metaStockLine(const QuoteRow& row, const FixedText& period) {
  FixedText body(bodyWidth);
  storeValue(body, concatText(row.quoteDate, comma, row.highText, comma, row.lowText, comma,
                              row.lastText, comma, row.volumeText));
  return concatText(row.tickerText, comma, trimTrailing(period), comma, body);
}

}  // namespace tkrx
