#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace tkrx {

// A key and the shift keys held with it, as the BIOS reports them.
struct KeyPress {
  KeyWord word = 0;
  std::uint8_t shift = 0;
  bool operator==(const KeyPress&) const = default;
};

// The key a terminal sends as one byte below 0x80, and the same key with Alt held
// (sent as Esc and the byte).
struct ByteKey {
  KeyWord plain = 0;
  KeyWord alt = 0;
  std::uint8_t shift = 0;
};

const std::array<ByteKey, 128>& byteKeys();

// The terminal's erase character (termios VERASE), whichever byte it is.
inline constexpr ByteKey eraseByteKey{0x0E08, 0x0E00, 0};

// An escape sequence a terminal sends for a key.
struct SequenceKey {
  std::string sequence;
  KeyPress key;
};

// Every escape sequence known, sorted by sequence.
const std::vector<SequenceKey>& sequenceKeys();

// A terminfo key capability, and the sequence of sequenceKeys() that names its key.
struct TerminfoKey {
  const char* name;
  std::string_view sameAs;
};

std::span<const TerminfoKey> terminfoKeys();

}  // namespace tkrx
