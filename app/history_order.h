#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "files/line_order.h"

namespace tkrx {

// The order of the history's lines: by their dates, "XYZ",50.125,03/15/94,... as the history's
// reader reads them (files/history_reader.h), with thisYear the year the run began.
class HistoryOrder final : public LineOrder {
 public:
  explicit HistoryOrder(int thisYear) : thisYear_(thisYear) {}

  // The date as YYYYMMDD; none for a line that is not a history line.
  std::optional<std::int64_t> keyOf(std::string_view line) const override;

 private:
  int thisYear_;
};

}  // namespace tkrx
