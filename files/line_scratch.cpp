#include "files/line_scratch.h"

#include <algorithm>

namespace tkrx {

LineScratch::LineScratch(int recordLength)
    : cells_(static_cast<std::size_t>(std::clamp(3 * recordLength, 512, 65500)), ' ') {}

void LineScratch::clear() {
  column_ = 0;
  length_ = 0;
  ended_ = false;
}

std::size_t LineScratch::take(std::string_view bytes) {
  std::size_t taken = 0;
  while (!ended_ && taken < bytes.size()) {
    const char byte = bytes[taken];
    if (byte == ctrlZ) {
      ended_ = true;
      break;
    }
    ++taken;
    if (byte == '\n') {
      ended_ = true;
    } else if (byte == '\r') {
      column_ = 0;
    } else if (column_ < cells_.size()) {
      cells_[column_++] = byte;
      length_ = std::max(length_, column_);
    }
  }
  return taken;
}

}  // namespace tkrx
