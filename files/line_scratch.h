#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/text_bytes.h"

namespace tkrx {

// The scratch line into which the bytes of one line of a text file are taken. A carriage
// return goes back to the first column, so what follows overwrites the line; a line feed is
// taken and ends the line; a Ctrl-Z ends it without being taken, so it stays in front of the
// next read. Bytes beyond the scratch line's end are taken but dropped.
class LineScratch {
 public:
  // Three times the record, at least 512 bytes and at most 65,500.
  explicit LineScratch(int recordLength);

  // Starts a new, empty line.
  void clear();

  // Takes bytes from the front of bytes until the line ends; returns how many it took.
  std::size_t take(std::string_view bytes);

  bool ended() const { return ended_; }

  // The line so far: as long as the largest column reached.
  std::string_view line() const { return std::string_view(cells_).substr(0, length_); }

 private:
  std::string cells_;
  std::size_t column_ = 0;
  std::size_t length_ = 0;
  bool ended_ = false;
};

}  // namespace tkrx
