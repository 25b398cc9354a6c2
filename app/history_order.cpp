/*
 * Turns a history line into a whole number built from its date.
 */
#include "app/history_order.h"

#include "files/history_reader.h"

namespace tkrx {

std::optional<std::int64_t> HistoryOrder::keyOf(std::string_view line) const {
  const std::optional<HistoryFields> fields = readHistoryFields(line, thisYear_);
  if (!fields) {
    return std::nullopt;
  }
  const HistoryDate& date = fields->date;
  // The year weighs most, then month, then day, so numeric order is date order.
  return static_cast<std::int64_t>(date.year) * 10000 + date.month * 100 + date.day;
}

}  // namespace tkrx
