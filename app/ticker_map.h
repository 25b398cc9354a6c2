#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/price_lines.h"

namespace tkrx {

// The commodities that TICKER MAP= names for tickers, in place of the names the price lines
// make of them: each ticker upper-cased, as the report gives it, and its commodity as written
// in the format's form (quoted for ledger where it needs quotes).
class TickerMap {
 public:
  // The commodity of the ticker as a price line writes it, or nothing when it is not mapped.
  const std::string* find(std::string_view ticker) const {
    const auto found = names_.find(ticker);
    return found == names_.end() ? nullptr : &found->second;
  }
  bool empty() const { return names_.empty(); }
  std::size_t size() const { return names_.size(); }
  // False when the ticker is mapped already.
  bool add(std::string ticker, std::string written) {
    return names_.emplace(std::move(ticker), std::move(written)).second;
  }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> names_;
};

// What is wrong with a line of the map: each has its hint.
enum class MapFault {
  noEquals,
  badTicker,
  noCommodity,
  tooLong,
  refusedByLedger,
  refusedByBeancount,
  theCurrency,
  tickerTwice,
};

// The hint of a stop at a line with the fault, short enough for the hint line.
std::string_view mapFaultHint(MapFault fault);

// The longest commodity a map names: beancount's longest, which keeps a price line within
// its room in either format.
inline constexpr std::size_t longestCommodity = 24;

// The longest line the map's record holds whole: a longer one would be cut, so it is refused.
inline constexpr std::size_t longestMapLine = 254;

// Takes one line of the map, TICKER=COMMODITY with blanks around either part left out; a blank
// line and one whose first character other than a blank is ; or # say nothing. The commodity
// must be 1 to longestCommodity characters that the format writes as they stand, and not the
// currency its prices are in.
[[nodiscard]] std::optional<MapFault> addMapLine(TickerMap& map, std::string_view line,
                                                 PriceFormat format, std::string_view currency);

}  // namespace tkrx
