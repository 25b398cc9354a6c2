#include "app/price_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/ticker_map.h"
#include "platform/ascii.h"
#include "values/word_bytes.h"

namespace tkrx {
namespace {

constexpr std::string_view mappedPrefix = "TICKER.";
// What the mapped name of a ticker that is the currency adds to the ticker's bytes.
constexpr char selfMark = ' ';
constexpr std::size_t beancountLongest = 24;
// The words beancount reads as values, not as commodities.
constexpr std::array<std::string_view, 3> beancountWords{"TRUE", "FALSE", "NULL"};
// The commodities ledger has of its own, seconds, minutes, hours and percent: a price of one
// is never listed, nor values it.
constexpr std::array<std::string_view, 4> ledgerWords{"s", "m", "h", "%"};
constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr std::string_view ledgerLead = "P ";
constexpr std::string_view beancountMiddle = " price ";

bool isUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isLetter(char c) {
  return isUpperLetter(c) || (c >= 'a' && c <= 'z');
}
bool isBeancountInner(char c) {
  return isUpperLetter(c) || isDigit(c) ||
         std::string_view("'._-").find(c) != std::string_view::npos;
}
// Printable ASCII but the quote that ends a quoted name, the \ that ledger reads as an escape
// in a posting and not in a price, and the ; that hledger takes for a comment inside one.
bool isLedgerQuotable(char c) {
  return c >= ' ' && c <= '~' && c != '"' && c != '\\' && c != ';';
}

bool isLedgerWord(std::string_view name) {
  return std::ranges::find(ledgerWords, name) != ledgerWords.end();
}
bool ledgerTakesBare(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, isLetter) && !isLedgerWord(name);
}
bool ledgerTakesQuoted(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, isLedgerQuotable) && !isLedgerWord(name);
}
bool beancountTakes(std::string_view name) {
  return name.size() >= 2 && name.size() <= beancountLongest && isUpperLetter(name.front()) &&
         (isUpperLetter(name.back()) || isDigit(name.back())) &&
         std::ranges::all_of(name, isBeancountInner) &&
         std::ranges::find(beancountWords, name) == beancountWords.end();
}

std::string hexOf(std::string_view bytes) {
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += hexDigits[byte >> 4];
    hex += hexDigits[byte & 0xF];
  }
  return hex;
}

// Names are built by appending: GCC 12's optimiser takes a literal joined to a
// temporary string for an overlapping copy (a false -Wrestrict) and stops the -Werror build.
std::string quoted(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  return text.append(1, '"').append(name).append(1, '"');
}

// The mapped name of the bytes, quoted for ledger, where its digits and point need it.
std::string mappedName(std::string_view bytes, PriceFormat format) {
  const std::string name = std::string(mappedPrefix) + hexOf(bytes);
  return format == PriceFormat::ledger ? quoted(name) : name;
}

char* put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* putHex(char* out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    *out++ = hexDigits[byte >> 4];
    *out++ = hexDigits[byte & 0xF];
  }
  return out;
}

// The ticker's word with each of its first `length` bytes a letter of the format's bare names:
// any letter for ledger, a capital for beancount.
bool lettersOnly(std::uint64_t word, std::size_t length, PriceFormat format) {
  const std::uint64_t kept = eachByte(0x80) & lowBytes(static_cast<int>(length));
  const std::uint64_t letters = format == PriceFormat::ledger
                                    ? bytesWithin(word | eachByte(0x20), 'a', 'z')
                                    : bytesWithin(word, 'A', 'Z');
  return (letters & kept) == kept;
}

}  // namespace

std::string commodityName(std::string_view text, PriceFormat format) {
  if (format == PriceFormat::ledger) {
    if (ledgerTakesBare(text)) {
      return std::string(text);
    }
    return ledgerTakesQuoted(text) ? quoted(text) : mappedName(text, format);
  }
  return beancountTakes(text) ? std::string(text) : mappedName(text, format);
}

bool commodityTakes(std::string_view text, PriceFormat format) {
  return format == PriceFormat::ledger ? ledgerTakesQuoted(text) : beancountTakes(text);
}

std::string tickerName(std::string_view ticker, std::string_view currency, PriceFormat format) {
  if (ticker == currency) {
    return mappedName(std::string(ticker) + selfMark, format);
  }
  return commodityName(ticker, format);
}

std::string priceLine(const ShownDate& isoDate, std::string_view ticker, std::string_view price,
                      std::string_view currency, PriceFormat format, const TickerMap* tickers) {
  std::string line;
  if (format == PriceFormat::ledger) {
    line.append(ledgerLead).append(isoDate.view()).append(" ");
  } else {
    line.append(isoDate.view()).append(beancountMiddle);
  }
  const std::string* mapped = tickers != nullptr ? tickers->find(ticker) : nullptr;
  line.append(mapped != nullptr ? *mapped : tickerName(ticker, currency, format));
  line.append(" ").append(price).append(" ");
  return line.append(commodityName(currency, format));
}

PriceLines::PriceLines(std::string_view currency, PriceFormat format, const TickerMap* tickers)
    : format_(format),
      currency_(currency),
      tickers_(tickers != nullptr && !tickers->empty() ? tickers : nullptr) {
  // Appended, not joined with +, for GCC 12 (see quoted).
  std::string piece(1, ' ');
  currencyPiece_.assign(piece.append(commodityName(currency, format)));
  // A ticker has at most a word's bytes: a longer currency is no ticker.
  currencyLength_ = currency.size() <= sizeof currencyWord_ ? currency.size() : SIZE_MAX;
  currencyWord_ = loadWordPart(currency.data(), std::min(currency.size(), sizeof currencyWord_));
}

char* PriceLines::writeLinePlain(char* out, const ShownDate& isoDate, const TickerText& ticker,
                                 const NumberText& price) const {
  return put(out, priceLine(isoDate, ticker.view(), price.view(), currency_, format_, tickers_));
}

char* PriceLines::writeLineWords(char* out, const ShownDate& isoDate, const TickerText& ticker,
                                 const NumberText& price) const {
  if (format_ == PriceFormat::ledger) {
    out = isoDate.put(put(out, ledgerLead));
    *out++ = ' ';
  } else {
    out = put(isoDate.put(out), beancountMiddle);
  }
  const std::string_view text = ticker.view();
  if (tickers_ != nullptr) {
    if (const std::string* mapped = tickers_->find(text)) {
      out = put(out, *mapped);
      *out++ = ' ';
      return currencyPiece_.put(price.put(out));
    }
  }
  static_assert(TickerText::capacity == bytesPerWord);
  const std::uint64_t word = loadWord(text.data());
  const bool isCurrency = text.size() == currencyLength_ &&
                          (word & lowBytes(static_cast<int>(text.size()))) == currencyWord_;
  // The hot loop's usual ticker: letters that stand as they are, seen at once.
  const bool bare =
      !text.empty() && !isCurrency && lettersOnly(word, text.size(), format_) &&
      (format_ == PriceFormat::ledger
           ? !isLedgerWord(text)
           : text.size() >= 2 && std::ranges::find(beancountWords, text) == beancountWords.end());
  out = bare ? ticker.put(out) : writeOtherTicker(out, text);
  *out++ = ' ';
  return currencyPiece_.put(price.put(out));
}

// Slow path: the ticker named by the rules of commodityName and tickerName, byte by byte.
char* PriceLines::writeOtherTicker(char* out, std::string_view ticker) const {
  const bool isCurrency = ticker == currency_;
  const bool ledger = format_ == PriceFormat::ledger;
  if (!isCurrency && (ledger ? ledgerTakesBare(ticker) : beancountTakes(ticker))) {
    return put(out, ticker);
  }
  if (!isCurrency && ledger && ledgerTakesQuoted(ticker)) {
    *out++ = '"';
    out = put(out, ticker);
    *out++ = '"';
    return out;
  }
  if (ledger) {
    *out++ = '"';
  }
  out = putHex(put(out, mappedPrefix), ticker);
  if (isCurrency) {
    out = putHex(out, std::string_view(&selfMark, 1));
  }
  if (ledger) {
    *out++ = '"';
  }
  return out;
}

}  // namespace tkrx
