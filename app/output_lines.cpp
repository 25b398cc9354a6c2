#include "app/output_lines.h"

#include <algorithm>

#include "values/text_functions.h"

namespace tkrx {
namespace {

// The part after the ticker goes through a 60-character field: cut to its width, and the
// blanks it is padded with are trailing blanks, which no line keeps.
constexpr std::ptrdiff_t bodyWidth = 60;

// The widest line: a ticker, the period and three marks before a body of four numbers, a date
// and four commas, each piece as the block it is put as. Each line fits in 255 characters, so
// no join cuts it.
constexpr std::size_t widestLine =
    TickerText::capacity + periodWidth + 3 + 4 * NumberText::capacity + DateText::capacity + 4;
static_assert(widestLine <= outputLineRoom && widestLine <= maxTextLength);

char* put(char* out, char c) {
  *out = c;
  return out + 1;
}

// No piece ends in a blank; a body cut to its width may, and loses the blanks it ends in.
char* endBody(char* start, char* end) {
  if (end - start <= bodyWidth) {
    return end;
  }
  return start + trimmedLength(std::string_view(start, bodyWidth));
}

}  // namespace

char* writeQuickenLine(char* out, const QuoteRow& row) {
  out = row.tickerText.put(put(out, '"'));
  out = row.lastText.put(put(put(out, '"'), ','));
  if (row.isDated) {
    // A dated quote's date is the update column's with the year.
    out = row.quoteDate.put(put(out, ','));
  }
  return out;
}

char* writeSpreadsheetLine(char* out, const QuoteRow& row) {
  out = row.tickerText.put(put(out, '"'));
  char* const body = put(put(out, '"'), ',');
  out = row.lastText.put(body);
  out = row.quoteDate.put(put(out, ','));
  out = row.highText.put(put(out, ','));
  out = row.lowText.put(put(out, ','));
  out = row.volumeText.put(put(out, ','));
  return endBody(body, out);
}

char* writeMetaStockLine(char* out, const QuoteRow& row, const FixedText& period) {
  out = row.tickerText.put(out);
  const std::string_view letters = period.view().substr(0, periodWidth);
  const std::string_view shownPeriod = letters.substr(0, trimmedLength(letters));
  out = std::copy(shownPeriod.begin(), shownPeriod.end(), put(out, ','));
  char* const body = put(out, ',');
  out = row.quoteDate.put(body);
  out = row.highText.put(put(out, ','));
  out = row.lowText.put(put(out, ','));
  out = row.lastText.put(put(out, ','));
  out = row.volumeText.put(put(out, ','));
  return endBody(body, out);
}

}  // namespace tkrx
