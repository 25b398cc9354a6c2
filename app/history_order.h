#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "files/line_order.h"

namespace tkrx {

// The order of the history's lines: by their dates, "XYZ",50.125,03/15/94,... A two-digit year
// is the latest year with those digits that is not after the year after thisYear (a run that
// goes past New Year's Eve still orders its own lines rightly).
class HistoryOrder final : public LineOrder {
 public:
  explicit HistoryOrder(int thisYear) : thisYear_(thisYear) {}

  // The date as YYYYMMDD; none for a line that is not a history line.
  std::optional<std::int64_t> keyOf(std::string_view line) const override;

 private:
  int thisYear_;
};

}  // namespace tkrx
