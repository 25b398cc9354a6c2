#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tkrx {

// Where the first byte below a blank stands in bytes from `from` on, or bytes.size() when
// there is none: a line's end, carriage returns, Ctrl-Z and TABs are all found in one pass.
// Inline, as it runs for every line read.
inline std::size_t firstControlByte(std::string_view bytes, std::size_t from) {
  constexpr std::uint64_t eachByte = 0x0101010101010101u;
  constexpr std::uint64_t blanks = eachByte * ' ';
  constexpr std::uint64_t highBits = eachByte * 0x80u;
  std::size_t at = from;
  // Eight bytes at a time: the lowest byte flagged is exactly the first below a blank (a
  // borrow only runs upward from a flagged byte).
  for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
      word = __builtin_bswap64(word);
    }
    const std::uint64_t below = (word - blanks) & ~word & highBits;
    if (below != 0) {
      return at + static_cast<std::size_t>(std::countr_zero(below)) / 8;
    }
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= ' ') {
    ++at;
  }
  return at;
}

}  // namespace tkrx
