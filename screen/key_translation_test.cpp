/*
 * Checks translateKey with pairs of a BIOS key word and a shift state, and checks the table it
 * searches. The expected codes are written as numbers, so a changed constant in key_code.h fails
 * here too. The second test covers what the first takes for granted: the table is in order and
 * each entry can be reached.
 */
#include "screen/key_translation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/key_table.h"

namespace tkrx {
namespace {

struct KeyCase {
  const char* name;
  KeyWord word;
  std::uint8_t shiftState;
  KeyCode expected;
};

// A state bit outside Shift, Ctrl and Alt: translateKey masks it off, so Enter with NumLock on
// still gives the plain Enter code.
constexpr std::uint8_t numLockOn = 0x20;

TEST(KeyTranslationTest, KeyWordsGiveTheirCodes) {
  // Ctrl+Q expects the mark plus the letter, 0x0200 + 0x51 = 0x0251. Ctrl+Shift+Esc fits neither
  // the Shift nor the Ctrl branch and falls back to the plain Esc code of the table. The AltGr
  // case holds Ctrl and Alt together: Ctrl is tried first, no Ctrl key has the character 0x40, so
  // the character itself comes back.
  const KeyCase cases[] = {
      {"F1", 0x3B00, 0, 0x0801},
      {"Shift+F1", 0x5400, leftShiftHeld, 0x0E01},
      {"F12", 0x8600, 0, 0x080C},
      {"Ctrl+F1", 0x5E00, ctrlHeld, 0x0A01},
      {"Alt+F12", 0x8C00, altHeld, 0x0C0C},
      {"Enter", 0x1C0D, 0, 0x0101},
      {"Enter with NumLock", 0x1C0D, numLockOn, 0x0101},
      {"Shift+Enter", 0x1C0D, leftShiftHeld, 0x0112},
      {"right Shift+Enter", 0x1C0D, rightShiftHeld, 0x0112},
      {"Ctrl+Enter", 0x1C0A, ctrlHeld, 0x0118},
      {"keypad Enter", 0xE00D, 0, 0x0101},
      {"Shift+keypad Enter", 0xE00D, rightShiftHeld, 0x0112},
      {"Ctrl+keypad Enter", 0xE00A, ctrlHeld, 0x0118},
      {"Alt+Enter", 0x1C00, altHeld, 0},
      {"Esc", 0x011B, 0, 0x0100},
      {"Shift+Esc", 0x011B, leftShiftHeld, 0x0111},
      {"Ctrl+Esc", 0x011B, ctrlHeld, 0x0117},
      {"Ctrl+Shift+Esc", 0x011B, ctrlHeld | leftShiftHeld, 0x0100},
      {"Alt+Esc", 0x0100, altHeld, 0},
      {"Backspace", 0x0E08, 0, 0x0102},
      {"Shift+Backspace", 0x0E08, leftShiftHeld, 0x0113},
      {"Ctrl+Backspace", 0x0E7F, ctrlHeld, 0x0119},
      {"Ctrl held on the Backspace word", 0x0E08, ctrlHeld, 0},
      {"Tab", 0x0F09, 0, 0x0103},
      {"Shift+Tab", 0x0F00, leftShiftHeld, 0x0114},
      {"Space", 0x3920, 0, 0x20},
      {"Shift+Space", 0x3920, leftShiftHeld, 0x0121},
      {"Ctrl+Space", 0x3920, ctrlHeld, 0x0122},
      {"keypad -", 0x4A2D, 0, 0x0108},
      {"Shift+keypad -", 0x4A2D, leftShiftHeld, 0x0115},
      {"Ctrl+keypad -", 0x4A2D, ctrlHeld, 0},
      {"Shift+keypad +", 0x4E2B, rightShiftHeld, 0x0116},
      {"Ctrl+Q", 0x1011, ctrlHeld, 0x0251},
      {"Ctrl+C", 0x2E03, ctrlHeld, 0x0243},
      {"Ctrl+2", 0x0300, ctrlHeld, 0x0232},
      {"Ctrl+6", 0x071E, ctrlHeld, 0x0236},
      {"Ctrl+-", 0x0C1F, ctrlHeld, 0x022D},
      {"Alt+Q", 0x1000, altHeld, 0x0451},
      {"Alt+1", 0x7800, altHeld, 0x0431},
      {"Alt+/", 0x3500, altHeld, 0},
      {"a", 0x1E61, 0, 0x61},
      {"Shift+a", 0x1E41, leftShiftHeld, 0x41},
      {"Alt and keypad digits", 0x00E9, altHeld, 0xE9},
      {"nothing", 0x0000, 0, 0},
      {"Home", 0x4700, 0, 0x0105},
      {"grey Home", 0x47E0, 0, 0x0105},
      {"Ctrl+grey PgDn", 0x76E0, ctrlHeld, 0x0120},
      {"keypad 7 with NumLock", 0x4737, numLockOn, '7'},
      {"keypad 5 without NumLock", 0x4C00, 0, 0},
      {"Ctrl+PrtSc", 0x7200, ctrlHeld, 0x011A},
      {"keypad /", 0xE02F, 0, '/'},
      // Another layout puts Ctrl+Z where Y is: the character still names it.
      {"Ctrl on an unlisted word", 0x151A, ctrlHeld, 0x025A},
      {"AltGr character", 0x1040, ctrlHeld | altHeld, 0x40},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(translateKey(c.word, c.shiftState), c.expected) << c.name;
  }
}

TEST(KeyTranslationTest, EveryListedWordIsFound) {
  const auto table = keyTable();
  // translateKey finds words by bisection, which misses entries if the order is broken.
  EXPECT_TRUE(std::is_sorted(
      table.begin(), table.end(),
      [](const KeyTableEntry& a, const KeyTableEntry& b) { return a.word < b.word; }));
  for (const KeyTableEntry& entry : table) {
    // Shift state 0 skips the Shift and Ctrl variants, so the answer must be the table's own code.
    // A word listed twice with different codes fails here, since bisection stops at the first.
    EXPECT_EQ(translateKey(entry.word, 0), entry.code) << std::hex << entry.word;
  }
}

}  // namespace
}  // namespace tkrx
