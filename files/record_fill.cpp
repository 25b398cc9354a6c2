#include "files/record_fill.h"

#include <cstddef>
#include <string>

namespace tkrx {

void fillRecord(std::string_view line, FixedText& record) {
  const std::size_t width = static_cast<std::size_t>(record.width());
  std::string cells;
  cells.reserve(width + 8);
  for (const char c : line) {
    if (cells.size() >= width) {
      break;
    }
    if (c == '\t') {
      cells.append(8 - cells.size() % 8, ' ');
    } else {
      cells.push_back(c);
    }
  }
  record.store(cells);
}

}  // namespace tkrx
