#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tkrx {

inline constexpr std::size_t maxTextLength = 255;

// The text an expression yields: 0 to 255 bytes, exact length, no padding.
// Anything longer is cut to its first 255 bytes on construction.
class TextValue {
 public:
  TextValue() = default;
  TextValue(std::string_view text) : text_(text.substr(0, maxTextLength)) {}
  TextValue(const char* text) : TextValue(std::string_view(text)) {}

  std::string_view view() const { return text_; }
  const std::string& str() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t index) const { return text_[index]; }

  // Exact byte equality; the program's own comparisons go through compareValues.
  bool operator==(const TextValue&) const = default;

 private:
  std::string text_;
};

}  // namespace tkrx
