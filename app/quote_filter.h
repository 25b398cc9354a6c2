#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/history_reader.h"

namespace tkrx {

// The days and tickers an export or a chart takes of the history: --from, --to, --ticker.
// Without any, every quote.
struct QuoteFilter {
  std::optional<HistoryDate> from;  // the first day taken
  std::optional<HistoryDate> to;    // the last day taken
  // Matched byte for byte; none: every ticker.
  std::vector<std::string> tickers;

  bool takes(const HistoryFields& quote) const;
};

// A date as --from and --to take it, YYYY-MM-DD, a day of the calendar the history can hold;
// nothing for any other text.
std::optional<HistoryDate> isoDateNamed(std::string_view text);

}  // namespace tkrx
