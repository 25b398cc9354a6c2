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
  TextValue line = concatText(quote, trimTrailing(row.ticker), quote, comma, row.last);
  if (row.isDated) {
    appendTexts(line, comma, trimTrailing(row.updateText), slash, trimTrailing(row.year));
  }
  return line;
}

TextValue spreadsheetLine(const QuoteRow& row) {
  FixedText body(bodyWidth);
  storeValue(body, concatText(row.last, comma, dateText(row), comma, row.high, comma, row.low,
                              comma, row.volume));
  return concatText(quote, trimTrailing(row.ticker), quote, comma, body);
}

TextValue metaStockLine(const QuoteRow& row, const FixedText& period) {
  FixedText body(bodyWidth);
  storeValue(body, concatText(dateText(row), comma, row.high, comma, row.low, comma, row.last,
                              comma, row.volume));
  return concatText(trimTrailing(row.ticker), comma, trimTrailing(period), comma, body);
}

}  // namespace tkrx
