#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tkrx {

// Little-endian numbers and fixed-width names in the bytes of a help file.
inline std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t longAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(wordAt(bytes, at)) |
         static_cast<std::uint32_t>(wordAt(bytes, at + 2)) << 16;
}

inline std::string textAt(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at), length);
}

}  // namespace tkrx
