#include "values/fixed_text.h"

#include <algorithm>

#include "values/text_value.h"

namespace tkrx {

FixedText::FixedText(int width)
    : cells_(static_cast<std::size_t>(std::clamp(width, 1, static_cast<int>(maxTextLength))), ' ') {
}

char FixedText::at(int column) const {
  if (column < 1 || column > width()) {
    return ' ';
  }
  return cells_[static_cast<std::size_t>(column - 1)];
}

void FixedText::store(std::string_view text) {
  const std::size_t kept = std::min(text.size(), cells_.size());
  std::copy_n(text.begin(), kept, cells_.begin());
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(kept), cells_.end(), ' ');
}

}  // namespace tkrx
