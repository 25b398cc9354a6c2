#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tkrx {

// A text of at most Capacity bytes that is made once and then put into several lines. Putting
// it copies all Capacity bytes as one block, whatever its length: a line of such pieces is
// joined without a call or a loop per piece, into room that holds Capacity bytes at each
// piece's place.
template <std::size_t Capacity>
class ShortText {
  static_assert(Capacity <= UINT8_MAX);

 public:
  static constexpr std::size_t capacity = Capacity;

  std::string_view view() const { return {bytes_.data(), length_}; }

  // The first Capacity bytes of the text.
  void assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
    std::memcpy(bytes_.data(), text.data(), length_);
  }
  // A shorter text of the kind, copied as one block.
  template <std::size_t Other>
  requires(Other <= Capacity) void assign(const ShortText<Other>& other) {
    std::memcpy(bytes_.data(), other.view().data(), Other);
    length_ = static_cast<std::uint8_t>(other.view().size());
  }
  // The bytes that write puts at the pointer it is given, at most Capacity, up to the pointer
  // it returns.
  template <class Writer>
  void assignWritten(Writer write) {
    length_ = static_cast<std::uint8_t>(write(bytes_.data()) - bytes_.data());
  }

  // Writes Capacity bytes at out, the text first, and returns the text's end.
  char* put(char* out) const {
    std::memcpy(out, bytes_.data(), Capacity);
    return out + length_;
  }

 private:
  std::array<char, Capacity> bytes_{};
  std::uint8_t length_ = 0;
};

}  // namespace tkrx
