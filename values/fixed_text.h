#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "values/text_value.h"

namespace tkrx {

// A variable of exactly n characters (1 to 255), blank-padded on the right, held inline.
class FixedText {
 public:
  explicit FixedText(int width)
      : width_(static_cast<std::uint8_t>(std::clamp(width, 1, static_cast<int>(maxTextLength)))) {
    padFrom(0);
  }
  FixedText(int width, std::string_view text) : FixedText(width) { store(text); }

  int width() const { return width_; }
  std::string_view view() const { return {cells_, width_}; }

  // The character at a 1-based column; a column outside the text reads as a blank.
  char at(int column) const { return column < 1 || column > width_ ? ' ' : cells_[column - 1]; }

  // Stores a text: its first n characters, or the text padded with blanks.
  void store(std::string_view text) {
    const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(width_));
    // The text may be this variable's own cells.
    std::memmove(cells_, text.data(), kept);
    padFrom(kept);
  }

  // The same for the first length bytes (at most all) of a block of at most 16, which is
  // copied whole: a short text costs no loop.
  template <std::size_t Size>
  void storeFront(const char (&bytes)[Size], std::size_t length) {
    static_assert(Size <= block);
    std::memcpy(cells_, bytes, Size);
    padFrom(std::min({length, Size, static_cast<std::size_t>(width_)}));
  }

  bool operator==(const FixedText& other) const { return view() == other.view(); }

 private:
  static constexpr std::size_t block = 16;

  // Blanks from a cell on up to the width, a block of them at a time (the fast path: a loop of
  // single bytes or a string instruction costs more for the few a line leaves; bench/README.md,
  // "The last round"): blanks in cells past the width change nothing.
  void padFrom(std::size_t from) {
    constexpr char blanks[block] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (std::size_t at = from; at < width_; at += block) {
      std::memcpy(cells_ + at, blanks, block);
    }
  }

  // Only the first width_ cells are ever read; the last block's blanks may reach past them.
  char cells_[maxTextLength + block - 1];
  std::uint8_t width_;
};

}  // namespace tkrx
