#pragma once

#include <string>
#include <string_view>

namespace tkrx {

// A variable of exactly n characters (1 to 255), blank-padded on the right.
class FixedText {
 public:
  explicit FixedText(int width);
  FixedText(int width, std::string_view text) : FixedText(width) { store(text); }

  int width() const { return static_cast<int>(cells_.size()); }
  std::string_view view() const { return cells_; }

  // The character at a 1-based column; a column outside the text reads as a blank.
  char at(int column) const;

  // Stores a text: its first n characters, or the text padded with blanks.
  void store(std::string_view text);

  bool operator==(const FixedText&) const = default;

 private:
  std::string cells_;
};

}  // namespace tkrx
