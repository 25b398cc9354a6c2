#pragma once

#include <cstdint>

namespace tkrx {

// The code of a keystroke: printable characters keep their own code, every
// other key has a code from firstNonCharacter up; 0 is no key at all.
using KeyCode = std::uint16_t;

inline constexpr KeyCode noKey = 0;
inline constexpr KeyCode firstNonCharacter = 0x0100;

inline constexpr KeyCode escKey = 0x0100;
inline constexpr KeyCode enterKey = 0x0101;
inline constexpr KeyCode backspaceKey = 0x0102;
inline constexpr KeyCode tabKey = 0x0103;
inline constexpr KeyCode padStarKey = 0x0104;
inline constexpr KeyCode homeKey = 0x0105;
inline constexpr KeyCode upKey = 0x0106;
inline constexpr KeyCode pageUpKey = 0x0107;
inline constexpr KeyCode padMinusKey = 0x0108;
inline constexpr KeyCode leftKey = 0x0109;
inline constexpr KeyCode rightKey = 0x010A;
inline constexpr KeyCode padPlusKey = 0x010B;
inline constexpr KeyCode endKey = 0x010C;
inline constexpr KeyCode downKey = 0x010D;
inline constexpr KeyCode pageDownKey = 0x010E;
inline constexpr KeyCode insKey = 0x010F;
inline constexpr KeyCode delKey = 0x0110;
inline constexpr KeyCode shiftEscKey = 0x0111;
inline constexpr KeyCode shiftEnterKey = 0x0112;
inline constexpr KeyCode shiftBackspaceKey = 0x0113;
inline constexpr KeyCode shiftTabKey = 0x0114;
inline constexpr KeyCode shiftPadMinusKey = 0x0115;
inline constexpr KeyCode shiftPadPlusKey = 0x0116;
inline constexpr KeyCode ctrlEscKey = 0x0117;
inline constexpr KeyCode ctrlEnterKey = 0x0118;
inline constexpr KeyCode ctrlBackspaceKey = 0x0119;
inline constexpr KeyCode ctrlPrtScKey = 0x011A;
inline constexpr KeyCode ctrlHomeKey = 0x011B;
inline constexpr KeyCode ctrlPageUpKey = 0x011C;
inline constexpr KeyCode ctrlLeftKey = 0x011D;
inline constexpr KeyCode ctrlRightKey = 0x011E;
inline constexpr KeyCode ctrlEndKey = 0x011F;
inline constexpr KeyCode ctrlPageDownKey = 0x0120;
inline constexpr KeyCode shiftSpaceKey = 0x0121;
inline constexpr KeyCode ctrlSpaceKey = 0x0122;

// Ctrl and Alt with a character carry these marks over the upper-case character.
inline constexpr KeyCode ctrlMark = 0x0200;
inline constexpr KeyCode altMark = 0x0400;

constexpr KeyCode ctrlKey(char upperCase) {
  return static_cast<KeyCode>(ctrlMark + upperCase);
}
constexpr KeyCode altKey(char upperCase) {
  return static_cast<KeyCode>(altMark + upperCase);
}

// F1 to F12 alone and with Shift, Ctrl and Alt; all of them carry this bit.
inline constexpr KeyCode functionKeyBit = 0x0800;

constexpr KeyCode functionKey(int number) {
  return static_cast<KeyCode>(functionKeyBit + number);
}
constexpr KeyCode shiftFunctionKey(int number) {
  return static_cast<KeyCode>(0x0E00 + number);
}
constexpr KeyCode ctrlFunctionKey(int number) {
  return static_cast<KeyCode>(0x0A00 + number);
}
constexpr KeyCode altFunctionKey(int number) {
  return static_cast<KeyCode>(0x0C00 + number);
}

inline constexpr KeyCode f1Key = functionKey(1);
inline constexpr KeyCode shiftF1Key = shiftFunctionKey(1);

}  // namespace tkrx
