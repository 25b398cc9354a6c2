#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "help/help_format.h"

namespace tkrx {

// Little-endian numbers and fixed-width names in the bytes of a help file,
// read and written.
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

inline void putByte(std::string& bytes, int value) {
  bytes += static_cast<char>(value);
}

inline void putWord(std::string& bytes, std::uint32_t value) {
  putByte(bytes, static_cast<int>(value & 0xFF));
  putByte(bytes, static_cast<int>(value >> 8 & 0xFF));
}

inline void putLong(std::string& bytes, std::uint32_t value) {
  putWord(bytes, value & 0xFFFF);
  putWord(bytes, value >> 16);
}

// A topic name, cut or padded with blanks to its 8 characters.
inline void putName(std::string& bytes, std::string_view name) {
  name = name.substr(0, topicNameLength);
  bytes += name;
  bytes.append(topicNameLength - name.size(), ' ');
}

}  // namespace tkrx
