#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/quote_dates.h"
#include "app/quote_row.h"
#include "values/short_text.h"

namespace tkrx {

class TickerMap;

// The price directives of output 4 and of the export: ledger's (which hledger reads too) or
// beancount's.
enum class PriceFormat { ledger, beancount };

// A ticker or currency as a commodity of the format, read by every client of it. Ledger takes
// letters as they stand, and other printable ASCII in double quotes but for " (which ends the
// name), \ (an escape to ledger in a posting, not in a price) and ; (a comment to hledger, even
// there), other than ledger's own s, m, h and %. Beancount takes a name of 2 to 24 characters
// of A-Z, 0-9 and ' . _ -, from a letter to a letter or digit, other than TRUE, FALSE and
// NULL. Any other becomes TICKER. and its bytes in hexadecimal (T is TICKER.54), quoted for
// ledger: 9 characters or more, so that it never meets a name of at most 7 that stands as it
// is.
std::string commodityName(std::string_view text, PriceFormat format);
// Whether commodityName gives the text as it stands (in quotes for ledger where need be), not
// as a name made of its bytes.
bool commodityTakes(std::string_view text, PriceFormat format);

// A ticker's commodity in a price of the currency: its own, or for a ticker that is the
// currency itself (USD priced in USD: ledger stops at it, beancount takes the price for 1)
// TICKER. and the hexadecimal of its bytes and a blank, TICKER.55534420, which no other
// ticker or currency is given, since neither ends in a blank.
std::string tickerName(std::string_view ticker, std::string_view currency, PriceFormat format);

// P 2026-12-23 IBM 95.875 USD, or 2026-12-23 price IBM 95.875 USD; a ticker the map holds
// has the map's commodity in place of its own name.
std::string priceLine(const ShownDate& isoDate, std::string_view ticker, std::string_view price,
                      std::string_view currency, PriceFormat format,
                      const TickerMap* tickers = nullptr);

// The most a price line takes, with the blocks its pieces are put as.
inline constexpr std::size_t priceLineRoom = 96;

// The price lines of one run: the currency's commodity is named once, and each line is put
// straight into the output's buffer.
class PriceLines {
 public:
  // A currency of at most 7 characters, as CURRENCY= takes; the map, when given, outlives
  // the lines.
  PriceLines(std::string_view currency, PriceFormat format, const TickerMap* tickers = nullptr);

  // The line of a quote at out, which holds priceLineRoom bytes, in one family: priceLine's
  // text copied (the plain twin, to be read first); the pieces put as blocks and a ticker of
  // letters seen as one a word at a time, any other named byte by byte without a text of its
  // own (the fast path, bench/README.md, "The output forms"); and the dispatcher.
  char* writeLinePlain(char* out, const ShownDate& isoDate, const TickerText& ticker,
                       const NumberText& price) const;
  char* writeLineWords(char* out, const ShownDate& isoDate, const TickerText& ticker,
                       const NumberText& price) const;
  char* writeLine(char* out, const ShownDate& isoDate, const TickerText& ticker,
                  const NumberText& price) const {
    return writeLineWords(out, isoDate, ticker, price);
  }

 private:
  // Writes the ticker's commodity at out, the slow path of writeLineWords.
  char* writeOtherTicker(char* out, std::string_view ticker) const;

  PriceFormat format_;
  std::string currency_;
  // Null without a map, or with an empty one: the hot loop then never looks.
  const TickerMap* tickers_ = nullptr;
  // A blank and the currency's commodity: at most a blank, TICKER., 14 digits and two quotes.
  ShortText<24> currencyPiece_;
  // The currency's bytes as a ticker's word holds them, when a ticker can be it.
  std::uint64_t currencyWord_ = 0;
  std::size_t currencyLength_ = 0;
};

}  // namespace tkrx
