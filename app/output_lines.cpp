#include "app/output_lines.h"

#include <algorithm>
#include <cstdint>

#include "values/short_decimal.h"
#include "values/text_functions.h"
#include "values/word_bytes.h"

namespace tkrx {
namespace {

// The part after the ticker goes through a 60-character field: cut to its width, and the
// blanks it is padded with are trailing blanks, which no line keeps.
constexpr std::ptrdiff_t bodyWidth = 60;

// The widest line: a ticker, the period and three marks before a body of four numbers, a date
// and four commas, each piece as the block it is put as. Each line fits in 255 characters, so
// no join cuts it.
constexpr std::size_t widestLine =
    TickerText::capacity + periodWidth + 3 + 4 * NumberText::capacity + ShownDate::capacity + 4;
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

// How a number's point becomes a comma: byte by byte in the line (the plain twin), or a word at
// a time in the number's own bytes, which are then put as they are: the line's bytes are never
// read back just after they were written (a store-to-load forwarding stall).
enum class CommaWay { bytes, words };

// A number with the decimal mark asked for: a number's text has at most one point.
template <DecimalMark Mark, CommaWay Way>
char* putNumber(char* out, const NumberText& number) {
  if constexpr (Mark == DecimalMark::point) {
    return number.put(out);
  } else if constexpr (Way == CommaWay::bytes) {
    char* const end = number.put(out);
    std::replace(out, end, '.', ',');
    return end;
  } else {
    // The words the text takes, the first always: the next piece is put from its end.
    static_assert(NumberText::capacity % bytesPerWord == 0);
    const std::string_view text = number.view();
    const auto putWord = [&](std::size_t at) {
      std::uint64_t word = loadWord(text.data() + at);
      // 0x80 in each point's byte, moved down to the one bit in which a point and a comma
      // differ.
      static_assert(('.' ^ ',') == 0x80 >> 6);
      word ^= zeroBytes(word ^ eachByte('.')) >> 6;
      storeWord(out + at, word);
    };
    putWord(0);
    for (std::size_t at = bytesPerWord; at < text.size(); at += bytesPerWord) {
      putWord(at);
    }
    return out + text.size();
  }
}

template <class Date>
char* quickenLine(char* out, const QuoteRow& row, const Date& date) {
  out = row.tickerText.put(put(out, '"'));
  out = row.lastText.put(put(put(out, '"'), ','));
  if (row.isDated) {
    // A dated quote's date is the update column's with the year.
    out = date.put(put(out, ','));
  }
  return out;
}

template <DecimalMark Mark, class Date, CommaWay Way = CommaWay::words>
char* spreadsheetLine(char* out, const QuoteRow& row, const Date& date) {
  constexpr char separator = Mark == DecimalMark::comma ? ';' : ',';
  out = row.tickerText.put(put(out, '"'));
  char* const body = put(put(out, '"'), separator);
  out = putNumber<Mark, Way>(body, row.lastText);
  out = date.put(put(out, separator));
  out = putNumber<Mark, Way>(put(out, separator), row.highText);
  out = putNumber<Mark, Way>(put(out, separator), row.lowText);
  out = row.volumeText.put(put(out, separator));
  return endBody(body, out);
}

template <class Date>
char* metaStockLine(char* out, const QuoteRow& row, const FixedText& period, const Date& date) {
  out = row.tickerText.put(out);
  const std::string_view letters = period.view().substr(0, periodWidth);
  const std::string_view shownPeriod = letters.substr(0, trimmedLength(letters));
  out = std::copy(shownPeriod.begin(), shownPeriod.end(), put(out, ','));
  char* const body = put(out, ',');
  out = date.put(body);
  out = row.highText.put(put(out, ','));
  out = row.lowText.put(put(out, ','));
  out = row.lastText.put(put(out, ','));
  out = row.volumeText.put(put(out, ','));
  return endBody(body, out);
}

}  // namespace

char* writeQuickenLine(char* out, const QuoteRow& row) {
  return quickenLine(out, row, row.quoteDate);
}

char* writeSpreadsheetLine(char* out, const QuoteRow& row) {
  return spreadsheetLine<DecimalMark::point>(out, row, row.quoteDate);
}

char* writeMetaStockLine(char* out, const QuoteRow& row, const FixedText& period) {
  return metaStockLine(out, row, period, row.quoteDate);
}

char* writeQuickenLine(char* out, const QuoteRow& row, const ShownDate& date) {
  return quickenLine(out, row, date);
}

char* writeSpreadsheetLinePlain(char* out, const QuoteRow& row, const ShownDate& date,
                                DecimalMark mark) {
  return mark == DecimalMark::comma
             ? spreadsheetLine<DecimalMark::comma, ShownDate, CommaWay::bytes>(out, row, date)
             : spreadsheetLine<DecimalMark::point, ShownDate, CommaWay::bytes>(out, row, date);
}

char* writeSpreadsheetLineWords(char* out, const QuoteRow& row, const ShownDate& date,
                                DecimalMark mark) {
  return mark == DecimalMark::comma ? spreadsheetLine<DecimalMark::comma>(out, row, date)
                                    : spreadsheetLine<DecimalMark::point>(out, row, date);
}

char* writeMetaStockLine(char* out, const QuoteRow& row, const FixedText& period,
                         const ShownDate& date) {
  return metaStockLine(out, row, period, date);
}

static_assert(priceLineRoom <= outputLineRoom);
char* writePriceLine(char* out, const QuoteRow& row, const ShownDate& isoDate,
                     const PriceLines& lines) {
  return lines.writeLine(out, isoDate, row.tickerText, row.lastText);
}

}  // namespace tkrx
