#include "screen/key_translation.h"

#include <algorithm>
#include <iterator>

#include "screen/key_table.h"

namespace tkrx {
namespace {

// Keys whose BIOS word is the same with and without Shift or Ctrl, so the shift
// state tells them apart.
struct ShiftedKey {
  KeyWord word;
  KeyCode withShift;
  KeyCode withCtrl;
};

constexpr ShiftedKey shiftedKeys[] = {
    {escKeyWord, shiftEscKey, ctrlEscKey},  // Esc
    {0x0E08, shiftBackspaceKey, noKey},     // Backspace
    {0x1C0D, shiftEnterKey, noKey},         // Enter
    {0x3920, shiftSpaceKey, ctrlSpaceKey},  // Space
    {0x4A2D, shiftPadMinusKey, noKey},      // keypad -
    {0x4E2B, shiftPadPlusKey, noKey},       // keypad +
    {0xE00D, shiftEnterKey, noKey},         // keypad Enter
};

constexpr std::uint8_t shiftHeld = rightShiftHeld | leftShiftHeld;
constexpr std::uint8_t modifiersHeld = shiftHeld | ctrlHeld | altHeld;

const ShiftedKey* findShiftedKey(KeyWord word) {
  const auto found = std::find_if(std::begin(shiftedKeys), std::end(shiftedKeys),
                                  [word](const ShiftedKey& key) { return key.word == word; });
  return found == std::end(shiftedKeys) ? nullptr : found;
}

// A word of another keyboard layout: with Ctrl or Alt held its character may
// still name a Ctrl or Alt key.
KeyCode translateUnlisted(KeyWord word, std::uint8_t shiftState) {
  const auto character = static_cast<std::uint8_t>(word & 0xFF);
  KeyCode mark = noKey;
  if ((shiftState & ctrlHeld) != 0) {
    mark = ctrlMark;
  } else if ((shiftState & altHeld) != 0) {
    mark = altMark;
  }
  if (mark == noKey) {
    return character;
  }
  const auto table = keyTable();
  const auto found = std::find_if(table.begin(), table.end(), [&](const KeyTableEntry& entry) {
    return (entry.word & 0xFF) == character && (entry.code & mark) != 0;
  });
  return found == table.end() ? character : found->code;
}

}  // namespace

KeyCode translateKey(KeyWord word, std::uint8_t shiftState) {
  if ((word >> 8) == 0) {
    // Typed with Alt and the keypad digits.
    return word & 0xFF;
  }
  if (const ShiftedKey* shifted = findShiftedKey(word)) {
    const std::uint8_t held = shiftState & modifiersHeld;
    if (held != 0 && (held & ~shiftHeld) == 0) {
      return shifted->withShift;
    }
    if (held == ctrlHeld) {
      return shifted->withCtrl;
    }
  }
  const auto table = keyTable();
  const auto found = std::lower_bound(
      table.begin(), table.end(), word,
      [](const KeyTableEntry& entry, KeyWord wanted) { return entry.word < wanted; });
  if (found != table.end() && found->word == word) {
    return found->code;
  }
  return translateUnlisted(word, shiftState);
}

}  // namespace tkrx
