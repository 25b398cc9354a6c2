#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tkrx {

// How the lines of a file that grows from run to run follow one another: by a key (a date)
// that does not go down from one line to the next. A line keyed before every line of a write
// cannot be one of them, and nor can any line before it: the look for repeats ends there.
class LineOrder {
 public:
  virtual ~LineOrder() = default;

  // The line's key (without its line end); none for a line that has none, which does not end
  // the look.
  virtual std::optional<std::int64_t> keyOf(std::string_view line) const = 0;
};

}  // namespace tkrx
