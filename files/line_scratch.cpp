/*
 * Takes the bytes of one line into a fixed buffer, keeping the current column apart from the
 * furthest one reached, so that a carriage return can go back without shortening the line. A
 * caller clears it, then hands it block after block until the line has ended.
 */
#include "files/line_scratch.h"

#include <algorithm>
#include <cstring>

namespace tkrx {

LineScratch::LineScratch(int recordLength)
    : cells_(static_cast<std::size_t>(std::clamp(3 * recordLength, 512, 65500)), ' ') {}

void LineScratch::clear() {
  column_ = 0;
  length_ = 0;
  ended_ = false;
}

std::size_t LineScratch::take(std::string_view bytes) {
  // The usual line: plain bytes up to a line feed, perhaps with a carriage return before it,
  // taken as one run.
  const char* feed = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
  std::size_t run = feed == nullptr ? bytes.size() : static_cast<std::size_t>(feed - bytes.data());
  const bool returnBeforeFeed = run > 0 && bytes[run - 1] == '\r';
  const std::size_t plain = returnBeforeFeed ? run - 1 : run;
  if (!ended_ && std::memchr(bytes.data(), '\r', plain) == nullptr &&
      std::memchr(bytes.data(), ctrlZ, plain) == nullptr) {
    // 0 once the buffer is full; the bytes beyond still count as taken.
    const std::size_t kept = std::min(plain, cells_.size() - std::min(column_, cells_.size()));
    std::copy_n(bytes.data(), kept, cells_.begin() + static_cast<std::ptrdiff_t>(column_));
    column_ += kept;
    length_ = std::max(length_, column_);
    // This also holds for a carriage return at the very end of a block: the line stays open, and a
    // line feed in front of the next block ends it.
    if (returnBeforeFeed) {
      column_ = 0;
    }
    ended_ = feed != nullptr;
    return feed == nullptr ? run : run + 1;
  }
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
