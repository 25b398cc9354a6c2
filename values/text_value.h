#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tkrx {

inline constexpr std::size_t maxTextLength = 255;

// The text an expression yields: 0 to 255 bytes, exact length, no padding.
// Anything longer is cut to its first 255 bytes on construction and on append. The bytes are
// held inline, so making, copying and joining texts never allocates.
class TextValue {
 public:
  TextValue() = default;
  TextValue(std::string_view text) { append(text); }
  TextValue(const char* text) : TextValue(std::string_view(text)) {}

  std::string_view view() const { return {bytes_, length_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](std::size_t index) const { return bytes_[index]; }
  // Room left before the 255-byte limit.
  std::size_t room() const { return maxTextLength - length_; }

  // Adds as much of the text as fits.
  void append(std::string_view text) {
    const std::size_t kept = std::min(text.size(), room());
    copyBytes(bytes_ + length_, text.data(), kept);
    length_ = static_cast<std::uint8_t>(length_ + kept);
  }
  void append(char c) {
    if (length_ < maxTextLength) {
      bytes_[length_++] = c;
    }
  }
  // Adds count copies of c, as many as fit.
  void append(std::size_t count, char c) {
    const std::size_t kept = std::min(count, room());
    std::fill_n(bytes_ + length_, kept, c);
    length_ = static_cast<std::uint8_t>(length_ + kept);
  }
  // Adds the bytes that write puts at the pointer it is given and ends at the pointer it
  // returns, at most `most` of them; straight into the text when they fit, else cut as
  // append cuts.
  template <class Writer>
  void appendWritten(std::size_t most, Writer write) {
    if (most <= room()) {
      length_ = static_cast<std::uint8_t>(write(bytes_ + length_) - bytes_);
      return;
    }
    char scratch[maxTextLength];
    append(std::string_view(scratch, static_cast<std::size_t>(write(scratch) - scratch)));
  }
  // Keeps the first length bytes.
  void cut(std::size_t length) { length_ = static_cast<std::uint8_t>(std::min(length, size())); }

  // The bytes themselves, for in-place changes of the ones held.
  char* data() { return bytes_; }

  // Exact byte equality; the program's own comparisons go through compareValues.
  bool operator==(const TextValue& other) const { return view() == other.view(); }

 private:
  // Most joined pieces are a few bytes: two copies of a fixed size that overlap in the middle
  // move them without a call, reading and writing nothing outside the count. The bytes never
  // overlap those they are copied to.
  static void copyBytes(char* to, const char* from, std::size_t count) {
    if (count >= 8 && count <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4 && count < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count < 4) {
      for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
      }
    } else {
      std::memcpy(to, from, count);
    }
  }

  // Only the first length_ bytes are ever read.
  char bytes_[maxTextLength];
  std::uint8_t length_ = 0;
};

}  // namespace tkrx
