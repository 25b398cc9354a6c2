#include "values/text_functions.h"

#include <algorithm>
#include <string>

namespace tkrx {
namespace {

constexpr int maxWidth = static_cast<int>(maxTextLength);

// Zero-based begin of a 1-based start, or of a start counted from the end when negative.
int beginOf(int start, int length) {
  const int begin = start < 0 ? length + start : start - 1;
  return std::clamp(begin, 0, length);
}

}  // namespace

TextValue subText(const TextValue& source, int start, int length) {
  const int width = std::max(length, 0);
  const int size = static_cast<int>(source.size());
  std::string taken;
  if (start != 0 && size > 0) {
    const int begin = beginOf(start, size);
    const int count = std::min(size - begin, width);
    taken = source.str().substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(count));
  }
  if (width <= maxWidth) {
    taken.resize(static_cast<std::size_t>(width), ' ');
  }
  return TextValue(taken);
}

TextValue subText(const TextValue& source, int start) {
  return subText(source, start, 1);
}

TextValue trimTrailing(const TextValue& source) {
  const std::string_view text = source.view();
  const std::size_t last = text.find_last_not_of(' ');
  return TextValue(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

TextValue upperText(const TextValue& source) {
  std::string text = source.str();
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - ('a' - 'A'));
    }
  }
  return TextValue(text);
}

TextValue upperText(const TextValue& source, int width) {
  const int capped = width < 0 || width > maxWidth ? maxWidth : width;
  std::string text = upperText(source).str();
  text.resize(static_cast<std::size_t>(capped), ' ');
  return TextValue(text);
}

TextValue concatText(const TextValue& a, const TextValue& b) {
  return TextValue(a.str() + b.str());
}

}  // namespace tkrx
