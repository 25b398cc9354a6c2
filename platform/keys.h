#pragma once

#include <cstdint>

namespace tkrx {

// A BIOS key word: scan code in the high byte, character in the low byte.
using KeyWord = std::uint16_t;

// Esc; it also answers every wait once no more keys can come.
inline constexpr KeyWord escKeyWord = 0x011B;

// Shift state bits as the BIOS keeps them.
inline constexpr std::uint8_t rightShiftHeld = 0x01;
inline constexpr std::uint8_t leftShiftHeld = 0x02;
inline constexpr std::uint8_t ctrlHeld = 0x04;
inline constexpr std::uint8_t altHeld = 0x08;

// The keyboard as the program sees it: the terminal is one source, a scripted
// list of key words another.
class KeySource {
 public:
  virtual ~KeySource() = default;

  // Waits at most the given milliseconds for a key; true when one is waiting.
  virtual bool keyWaiting(int milliseconds) = 0;
  // The next key word; only called when keyWaiting said so.
  virtual KeyWord readKeyWord() = 0;
  // The shift state that went with the key word last read.
  virtual std::uint8_t shiftState() = 0;
};

}  // namespace tkrx
