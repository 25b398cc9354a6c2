#pragma once

#include <cstdint>

namespace tkrx {

// Texts are read and written a word at a time: its bytes are a text's bytes, the first in its
// lowest, so that byte i of a word is the bits from bitsPerByte * i up.
inline constexpr int bitsPerByte = 8;
inline constexpr int bytesPerWord = sizeof(std::uint64_t);

}  // namespace tkrx
