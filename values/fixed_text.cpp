#include "values/fixed_text.h"

#include <algorithm>
#include <cstring>

namespace tkrx {

void FixedText::store(std::string_view text) {
  const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(width_));
  // The text may be this variable's own cells.
  std::memmove(cells_, text.data(), kept);
  std::fill(cells_ + kept, cells_ + width_, ' ');
}

}  // namespace tkrx
