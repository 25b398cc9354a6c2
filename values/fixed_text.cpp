#include "values/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace tkrx {

FixedText::FixedText(int width)
    : width_(static_cast<std::uint8_t>(std::clamp(width, 1, static_cast<int>(maxTextLength)))) {
  std::fill_n(cells_, width_, ' ');
}

void FixedText::store(std::string_view text) {
  const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(width_));
  // The text may be this variable's own cells.
  std::memmove(cells_, text.data(), kept);
  std::fill(cells_ + kept, cells_ + width_, ' ');
}

}  // namespace tkrx
