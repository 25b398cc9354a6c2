#include "files/record_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "values/text_value.h"

namespace tkrx {
namespace {

constexpr std::size_t tabStop = 8;

}  // namespace

void fillRecord(std::string_view line, FixedText& record) {
  const std::size_t width = static_cast<std::size_t>(record.width());
  // Without a TAB before the record is full, the line goes in as it stands.
  const std::size_t used = std::min(line.size(), width);
  if (std::memchr(line.data(), '\t', used) == nullptr) {
    record.store(line);
    return;
  }
  // The record is at most 255 wide, and a TAB adds at most 7 blanks past it.
  char cells[maxTextLength + tabStop];
  std::size_t filled = 0;
  for (const char c : line) {
    if (filled >= width) {
      break;
    }
    if (c == '\t') {
      const std::size_t blanks = tabStop - filled % tabStop;
      std::fill_n(cells + filled, blanks, ' ');
      filled += blanks;
    } else {
      cells[filled++] = c;
    }
  }
  record.store(std::string_view(cells, filled));
}

}  // namespace tkrx
