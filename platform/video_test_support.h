#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video.h"

namespace tkrx {

// For tests: puts the text on the page from the given cell on, each character in the attribute.
inline void putPageText(VideoPage& page, int row, int column, std::string_view text,
                        std::uint8_t attribute = 0x07) {
  for (const char c : text) {
    page.setCell(row, column++, {static_cast<std::uint8_t>(c), attribute});
  }
}

// For tests: count blanks.
inline std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// For tests: the characters a row of the page shows from one column to another.
inline std::string pageText(const VideoPage& page, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += static_cast<char>(page.cell(row, column).character);
  }
  return text;
}

// For tests: the attributes of a row of the page from one column to another.
inline std::vector<int> pageAttributes(const VideoPage& page, int row, int from, int to) {
  std::vector<int> attributes;
  for (int column = from; column <= to; ++column) {
    attributes.push_back(page.cell(row, column).attribute);
  }
  return attributes;
}

// For tests: whether two pages hold the same cells, written or not alike.
inline bool samePage(const VideoPage& a, const VideoPage& b) {
  for (int row = 1; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      if (a.cell(row, column) != b.cell(row, column) ||
          a.written(row, column) != b.written(row, column)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace tkrx
