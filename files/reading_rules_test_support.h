#pragma once

// For tests: the reading rules of a text file spelled out again, plainly, to check the reader
// against.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/text_bytes.h"

namespace tkrx::reading_rules {

inline constexpr std::size_t mostScratch = 65500;
inline constexpr int tabStop = 8;

// The record of a line: tabs to the next multiple of 8, cut or padded to the length.
inline std::string recordOf(std::string_view line, int recordLength) {
  const auto length = static_cast<std::size_t>(recordLength);
  std::string record;
  for (const char c : line) {
    if (c == '\t') {
      record.append(tabStop - record.size() % tabStop, ' ');
    } else {
      record += c;
    }
    if (record.size() >= length) {
      break;
    }
  }
  record.resize(length, ' ');
  return record;
}

// Every record the program's reading loop sees in a file of these bytes.
inline std::vector<std::string> expectedRecords(std::string_view file, int recordLength) {
  const std::size_t scratchLength =
      std::min(std::max<std::size_t>(3 * static_cast<std::size_t>(recordLength), 512), mostScratch);
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < file.size() && file[at] != ctrlZ) {
    std::string scratch(scratchLength, ' ');
    std::size_t column = 0;
    std::size_t length = 0;
    while (at < file.size() && file[at] != ctrlZ) {
      const char c = file[at++];
      if (c == '\n') {
        break;
      }
      if (c == '\r') {
        column = 0;
      } else if (column < scratchLength) {
        scratch[column++] = c;
        length = std::max(length, column);
      }
    }
    records.push_back(recordOf(std::string_view(scratch).substr(0, length), recordLength));
  }
  return records;
}

}  // namespace tkrx::reading_rules
