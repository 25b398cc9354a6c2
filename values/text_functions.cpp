#include "values/text_functions.h"

#include <algorithm>
#include <cstdint>

namespace tkrx {
namespace {

constexpr int maxWidth = static_cast<int>(maxTextLength);

// Zero-based begin of a 1-based start, or of a start counted from the end when negative.
int beginOf(int start, int length) {
  // In a text of 5, start -2 gives 3 and start 2 gives 1. The clamp turns -9 (begin -4) into 0,
  // and 9 into 5, where no characters remain.
  const int begin = start < 0 ? length + start : start - 1;
  return std::clamp(begin, 0, length);
}

// Without a branch, so that a loop over it goes many bytes at a time.
char upperOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // The cast wraps bytes below 'a' to large values, so one comparison checks both ends of the
  // range.
  const unsigned lower = static_cast<unsigned char>(byte - 'a') <= 'z' - 'a' ? 1 : 0;
  return static_cast<char>(byte - lower * ('a' - 'A'));
}

// The first `size` characters of the source upper-cased, written at out.
char* writeUpper(char* out, std::string_view source, std::size_t size) {
  const char* from = source.data();
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = upperOf(from[i]);
  }
  return out + size;
}

}  // namespace

TextValue subText(std::string_view source, int start, int length) {
  const int width = std::max(length, 0);
  const int size = static_cast<int>(source.size());
  TextValue taken;
  // Start 0 takes no characters, yet the padding below still applies.
  if (start != 0 && size > 0) {
    const int begin = beginOf(start, size);
    const int count = std::min(size - begin, width);
    taken.append(source.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(count)));
  }
  if (width <= maxWidth) {
    // At most width characters were taken, so this difference cannot wrap below zero.
    taken.append(static_cast<std::size_t>(width) - taken.size(), ' ');
  }
  return taken;
}

std::size_t trimmedLengthWords(std::string_view text) {
  constexpr std::uint64_t eightBlanks = eachByte(' ');
  std::size_t end = text.size();
  for (; end >= bytesPerWord; end -= bytesPerWord) {
    if (loadWord(text.data() + end - bytesPerWord) != eightBlanks) {
      break;
    }
  }
  return trimmedLengthPlain(text.substr(0, end));
}

TextValue trimTrailing(std::string_view source) {
  return TextValue(source.substr(0, trimmedLength(source)));
}

TextValue upperText(std::string_view source) {
  // Capped to the room of an empty text, so the writer fills it in place.
  const std::size_t size = std::min(source.size(), maxTextLength);
  TextValue text;
  text.appendWritten(size, [&](char* out) { return writeUpper(out, source, size); });
  return text;
}

TextValue upperText(std::string_view source, int width) {
  const std::size_t capped = width < 0 || width > maxWidth ? maxTextLength : width;
  // Cutting first keeps the padding count below from wrapping.
  TextValue text = upperText(source.substr(0, capped));
  text.append(capped - text.size(), ' ');
  return text;
}

}  // namespace tkrx
