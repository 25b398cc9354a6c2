/*
 * Decides whether a quote falls within the wanted days and tickers, and turns YYYY-MM-DD text into
 * the date that such a limit holds.
 */
#include "app/quote_filter.h"

#include <algorithm>
#include <tuple>

#include "values/dates.h"

namespace tkrx {
namespace {

constexpr std::string_view isoShape = "dddd-dd-dd";

// The tuple refers to the date's own fields, so the date must outlive the comparison.
auto orderOf(const HistoryDate& date) {
  return std::tie(date.year, date.month, date.day);
}

// Takes digits only, as the shape check has made sure; another character would give a wrong
// number, not an error.
int numberAt(std::string_view text, std::size_t start, std::size_t length) {
  int value = 0;
  for (const char digit : text.substr(start, length)) {
    value = value * 10 + (digit - '0');
  }
  return value;
}

}  // namespace

bool QuoteFilter::takes(const HistoryFields& quote) const {
  if (from && orderOf(quote.date) < orderOf(*from)) {
    return false;
  }
  if (to && orderOf(quote.date) > orderOf(*to)) {
    return false;
  }
  return tickers.empty() || std::ranges::find(tickers, quote.ticker) != tickers.end();
}

std::optional<HistoryDate> isoDateNamed(std::string_view text) {
  if (text.size() != isoShape.size()) {
    return std::nullopt;
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool digit = text[at] >= '0' && text[at] <= '9';
    if (isoShape[at] == 'd' ? !digit : text[at] != isoShape[at]) {
      return std::nullopt;
    }
  }
  // 1994-02-30 has the right shape and gets this far; its negative day count then turns it away.
  const HistoryDate date{numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2)};
  // A year below 100 would be read as 19YY.
  if (date.year < 100 || dayCount(date.year, date.month, date.day).value < 0) {
    return std::nullopt;
  }
  return date;
}

}  // namespace tkrx
