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
constexpr std::size_t bodyWidth = 60;

// The body joined straight onto the line's start and then cut or padded to the field's width:
// the same text as the body stored into the field and joined, since the start (a ticker and a
// few marks) and the field fit within 255 characters together.
template <class... Parts>
void appendBody(TextValue& line, const Parts&... parts) {
  const std::size_t start = line.size();
  appendTexts(line, parts...);
  const std::size_t body = line.size() - start;
  if (body >= bodyWidth) {
    line.cut(start + bodyWidth);
  } else {
    line.append(bodyWidth - body, ' ');
  }
}

}  // namespace

TextValue quickenLine(const QuoteRow& row) {
  TextValue line = concatText(quote, row.tickerText, quote, comma, row.lastText);
  if (row.isDated) {
    appendTexts(line, comma, trimTrailing(row.updateText), slash, trimTrailing(row.year));
  }
  return line;
}

TextValue spreadsheetLine(const QuoteRow& row) {
  TextValue line = concatText(quote, row.tickerText, quote, comma);
  appendBody(line, row.lastText, comma, row.quoteDate, comma, row.highText, comma, row.lowText,
             comma, row.volumeText);
  return line;
}

TextValue metaStockLine(const QuoteRow& row, const FixedText& period) {
  TextValue line = concatText(row.tickerText, comma, trimTrailing(period), comma);
  appendBody(line, row.quoteDate, comma, row.highText, comma, row.lowText, comma, row.lastText,
             comma, row.volumeText);
  return line;
}

}  // namespace tkrx
