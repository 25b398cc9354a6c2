/*
 * Checks the lines of a ticker map one at a time and adds the good ones to the map. addMapLine
 * returns the first fault it meets, or nothing, and mapFaultHint turns that fault into the hint
 * for the stop. A line with a fault leaves the map as it was.
 */
#include "app/ticker_map.h"

#include <array>

#include "app/quote_layout.h"
#include "app/settings.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

constexpr char separator = '=';

struct FaultHint {
  MapFault fault;
  std::string_view hint;
};

constexpr std::array<FaultHint, 8> faultHints{{
    {MapFault::noEquals, "Check for TICKER=COMMODITY in each line of the TICKER MAP= file"},
    {MapFault::badTicker, "Check for a ticker of 1 to 7 characters before the = in the map"},
    {MapFault::noCommodity, "Check for a commodity of 1 to 24 characters after the = in the map"},
    {MapFault::tooLong, "Check for lines of 254 characters at most in the TICKER MAP= file"},
    {MapFault::refusedByLedger,
     "Check for a commodity without \" \\ ; control bytes, nor s m h %, in the map"},
    {MapFault::refusedByBeancount,
     "Check for a commodity of 2 to 24 of A-Z 0-9 ' . _ - in the TICKER MAP= file"},
    {MapFault::theCurrency, "Check for a commodity other than CURRENCY= in the TICKER MAP= file"},
    {MapFault::tickerTwice, "Check for each ticker once in the TICKER MAP= file"},
}};

// Removes blanks only, not tabs. For "  AB " the first is at 2 and the last at 3, so 3 - 2 + 1 = 2
// characters remain.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string_view mapFaultHint(MapFault fault) {
  for (const FaultHint& entry : faultHints) {
    if (entry.fault == fault) {
      return entry.hint;
    }
  }
  // Reached only by a fault without an entry in the table, so a new MapFault needs its hint there.
  return {};
}

std::optional<MapFault> addMapLine(TickerMap& map, std::string_view line, PriceFormat format,
                                   std::string_view currency) {
  const std::string_view text = trimmed(line);
  if (text.empty() || commentMarks.find(text.front()) != std::string_view::npos) {
    return std::nullopt;
  }
  // The length is that of the line before trimming, so leading blanks count. Coming after the
  // comment test, it lets a comment of any length pass.
  if (line.size() > longestMapLine) {
    return MapFault::tooLong;
  }
  // The first = divides the line; a later one belongs to the commodity.
  const std::size_t equals = text.find(separator);
  if (equals == std::string_view::npos) {
    return MapFault::noEquals;
  }
  const std::string_view ticker = trimmed(text.substr(0, equals));
  const std::string_view commodity = trimmed(text.substr(equals + 1));
  if (ticker.empty() || ticker.size() > static_cast<std::size_t>(tickerWidth)) {
    return MapFault::badTicker;
  }
  if (commodity.empty() || commodity.size() > longestCommodity) {
    return MapFault::noCommodity;
  }
  // Both this test and the currency's look at the bare commodity, before commodityName puts it in
  // the format's form.
  if (!commodityTakes(commodity, format)) {
    return format == PriceFormat::ledger ? MapFault::refusedByLedger : MapFault::refusedByBeancount;
  }
  // Priced in itself: ledger stops at such a price, beancount takes it for 1.
  if (commodity == currency) {
    return MapFault::theCurrency;
  }
  // Upper-casing first makes abc and ABC the same ticker; the earlier entry stays.
  if (!map.add(upperText(ticker).str(), commodityName(commodity, format))) {
    return MapFault::tickerTwice;
  }
  return std::nullopt;
}

}  // namespace tkrx
