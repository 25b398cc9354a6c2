#include "platform/terminal/key_tables.h"

#include <algorithm>
#include <string_view>

namespace tkrx {
namespace {

constexpr std::uint8_t none = 0;
constexpr std::uint8_t shift = leftShiftHeld;
constexpr std::uint8_t ctrl = ctrlHeld;
constexpr KeyWord esc = escKeyWord;

// BIOS key words of a US keyboard. Ctrl+letter comes as 0x01-0x1A. Backspace is the
// terminal's erase character (backspaceKey); 0x08 is Ctrl+H and 0x7F Ctrl+Backspace
// when the other of the two is the erase character.
constexpr std::array<ByteKey, 128> byteKeyTable = {{
    {0x0300, 0x7900, ctrl},   // 00 Ctrl+2
    {0x1E01, 0x1E00, ctrl},   // 01 Ctrl+A
    {0x3002, 0x3000, ctrl},   // 02 Ctrl+B
    {0x2E03, 0x2E00, ctrl},   // 03 Ctrl+C
    {0x2004, 0x2000, ctrl},   // 04 Ctrl+D
    {0x1205, 0x1200, ctrl},   // 05 Ctrl+E
    {0x2106, 0x2100, ctrl},   // 06 Ctrl+F
    {0x2207, 0x2200, ctrl},   // 07 Ctrl+G
    {0x2308, 0x2300, ctrl},   // 08 Ctrl+H
    {0x0F09, 0xA500, none},   // 09 Tab
    {0x240A, 0x2400, ctrl},   // 0A Ctrl+J
    {0x250B, 0x2500, ctrl},   // 0B Ctrl+K
    {0x260C, 0x2600, ctrl},   // 0C Ctrl+L
    {0x1C0D, 0x1C00, none},   // 0D Enter
    {0x310E, 0x3100, ctrl},   // 0E Ctrl+N
    {0x180F, 0x1800, ctrl},   // 0F Ctrl+O
    {0x1910, 0x1900, ctrl},   // 10 Ctrl+P
    {0x1011, 0x1000, ctrl},   // 11 Ctrl+Q
    {0x1312, 0x1300, ctrl},   // 12 Ctrl+R
    {0x1F13, 0x1F00, ctrl},   // 13 Ctrl+S
    {0x1414, 0x1400, ctrl},   // 14 Ctrl+T
    {0x1615, 0x1600, ctrl},   // 15 Ctrl+U
    {0x2F16, 0x2F00, ctrl},   // 16 Ctrl+V
    {0x1117, 0x1100, ctrl},   // 17 Ctrl+W
    {0x2D18, 0x2D00, ctrl},   // 18 Ctrl+X
    {0x1519, 0x1500, ctrl},   // 19 Ctrl+Y
    {0x2C1A, 0x2C00, ctrl},   // 1A Ctrl+Z
    {esc, 0x0100, none},      // 1B Esc
    {0x2B1C, 0x2B00, ctrl},   // 1C Ctrl+Backslash
    {0x1B1D, 0x1B00, ctrl},   // 1D Ctrl+]
    {0x071E, 0x7D00, ctrl},   // 1E Ctrl+6
    {0x0C1F, 0x8200, ctrl},   // 1F Ctrl+-
    {0x3920, 0x3920, none},   // 20 Space
    {0x0221, 0x7800, shift},  // 21 !
    {0x2822, 0x2800, shift},  // 22 "
    {0x0423, 0x7A00, shift},  // 23 #
    {0x0524, 0x7B00, shift},  // 24 $
    {0x0625, 0x7C00, shift},  // 25 %
    {0x0826, 0x7E00, shift},  // 26 &
    {0x2827, 0x2800, none},   // 27 '
    {0x0A28, 0x8000, shift},  // 28 (
    {0x0B29, 0x8100, shift},  // 29 )
    {0x092A, 0x7F00, shift},  // 2A *
    {0x0D2B, 0x8300, shift},  // 2B +
    {0x332C, 0x3300, none},   // 2C ,
    {0x0C2D, 0x8200, none},   // 2D -
    {0x342E, 0x3400, none},   // 2E .
    {0x352F, 0x3500, none},   // 2F /
    {0x0B30, 0x8100, none},   // 30 0
    {0x0231, 0x7800, none},   // 31 1
    {0x0332, 0x7900, none},   // 32 2
    {0x0433, 0x7A00, none},   // 33 3
    {0x0534, 0x7B00, none},   // 34 4
    {0x0635, 0x7C00, none},   // 35 5
    {0x0736, 0x7D00, none},   // 36 6
    {0x0837, 0x7E00, none},   // 37 7
    {0x0938, 0x7F00, none},   // 38 8
    {0x0A39, 0x8000, none},   // 39 9
    {0x273A, 0x2700, shift},  // 3A :
    {0x273B, 0x2700, none},   // 3B ;
    {0x333C, 0x3300, shift},  // 3C <
    {0x0D3D, 0x8300, none},   // 3D =
    {0x343E, 0x3400, shift},  // 3E >
    {0x353F, 0x3500, shift},  // 3F ?
    {0x0340, 0x7900, shift},  // 40 @
    {0x1E41, 0x1E00, shift},  // 41 A
    {0x3042, 0x3000, shift},  // 42 B
    {0x2E43, 0x2E00, shift},  // 43 C
    {0x2044, 0x2000, shift},  // 44 D
    {0x1245, 0x1200, shift},  // 45 E
    {0x2146, 0x2100, shift},  // 46 F
    {0x2247, 0x2200, shift},  // 47 G
    {0x2348, 0x2300, shift},  // 48 H
    {0x1749, 0x1700, shift},  // 49 I
    {0x244A, 0x2400, shift},  // 4A J
    {0x254B, 0x2500, shift},  // 4B K
    {0x264C, 0x2600, shift},  // 4C L
    {0x324D, 0x3200, shift},  // 4D M
    {0x314E, 0x3100, shift},  // 4E N
    {0x184F, 0x1800, shift},  // 4F O
    {0x1950, 0x1900, shift},  // 50 P
    {0x1051, 0x1000, shift},  // 51 Q
    {0x1352, 0x1300, shift},  // 52 R
    {0x1F53, 0x1F00, shift},  // 53 S
    {0x1454, 0x1400, shift},  // 54 T
    {0x1655, 0x1600, shift},  // 55 U
    {0x2F56, 0x2F00, shift},  // 56 V
    {0x1157, 0x1100, shift},  // 57 W
    {0x2D58, 0x2D00, shift},  // 58 X
    {0x1559, 0x1500, shift},  // 59 Y
    {0x2C5A, 0x2C00, shift},  // 5A Z
    {0x1A5B, 0x1A00, none},   // 5B [
    {0x2B5C, 0x2B00, none},   // 5C Backslash
    {0x1B5D, 0x1B00, none},   // 5D ]
    {0x075E, 0x7D00, shift},  // 5E ^
    {0x0C5F, 0x8200, shift},  // 5F _
    {0x2960, 0x2900, none},   // 60 `
    {0x1E61, 0x1E00, none},   // 61 a
    {0x3062, 0x3000, none},   // 62 b
    {0x2E63, 0x2E00, none},   // 63 c
    {0x2064, 0x2000, none},   // 64 d
    {0x1265, 0x1200, none},   // 65 e
    {0x2166, 0x2100, none},   // 66 f
    {0x2267, 0x2200, none},   // 67 g
    {0x2368, 0x2300, none},   // 68 h
    {0x1769, 0x1700, none},   // 69 i
    {0x246A, 0x2400, none},   // 6A j
    {0x256B, 0x2500, none},   // 6B k
    {0x266C, 0x2600, none},   // 6C l
    {0x326D, 0x3200, none},   // 6D m
    {0x316E, 0x3100, none},   // 6E n
    {0x186F, 0x1800, none},   // 6F o
    {0x1970, 0x1900, none},   // 70 p
    {0x1071, 0x1000, none},   // 71 q
    {0x1372, 0x1300, none},   // 72 r
    {0x1F73, 0x1F00, none},   // 73 s
    {0x1474, 0x1400, none},   // 74 t
    {0x1675, 0x1600, none},   // 75 u
    {0x2F76, 0x2F00, none},   // 76 v
    {0x1177, 0x1100, none},   // 77 w
    {0x2D78, 0x2D00, none},   // 78 x
    {0x1579, 0x1500, none},   // 79 y
    {0x2C7A, 0x2C00, none},   // 7A z
    {0x1A7B, 0x1A00, shift},  // 7B {
    {0x2B7C, 0x2B00, shift},  // 7C |
    {0x1B7D, 0x1B00, shift},  // 7D }
    {0x297E, 0x2900, shift},  // 7E ~
    {0x0E7F, 0x0E00, ctrl},   // 7F Ctrl+Backspace
}};

// A key that escape sequences name, with its BIOS words alone and with Shift, Ctrl
// or Alt held (Alt wins over Ctrl, Ctrl over Shift, as in the BIOS).
struct NamedKey {
  KeyWord plain, shifted, ctrl, alt;
};

constexpr NamedKey up{0x4800, 0x4800, 0x8D00, 0x9800};
constexpr NamedKey down{0x5000, 0x5000, 0x9100, 0xA000};
constexpr NamedKey right{0x4D00, 0x4D00, 0x7400, 0x9D00};
constexpr NamedKey left{0x4B00, 0x4B00, 0x7300, 0x9B00};
constexpr NamedKey home{0x4700, 0x4700, 0x7700, 0x9700};
constexpr NamedKey end{0x4F00, 0x4F00, 0x7500, 0x9F00};
constexpr NamedKey pageUp{0x4900, 0x4900, 0x8400, 0x9900};
constexpr NamedKey pageDown{0x5100, 0x5100, 0x7600, 0xA100};
constexpr NamedKey insert{0x5200, 0x5200, 0x9200, 0xA200};
constexpr NamedKey del{0x5300, 0x5300, 0x9300, 0xA300};
constexpr NamedKey backTab{0x0F00, 0x0F00, 0x9400, 0xA500};

// F1 to F12.
constexpr NamedKey functionKeys[12] = {
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
};

// The xterm modifier parameter 2-8 is 1 plus Shift 1, Alt 2, Ctrl 4.
constexpr int modifierShift = 1;
constexpr int modifierAlt = 2;
constexpr int modifierCtrl = 4;

KeyPress pressOf(const NamedKey& key, int modifiers) {
  KeyPress press{key.plain, 0};
  if (modifiers & modifierShift) {
    press = {key.shifted, leftShiftHeld};
  }
  if (modifiers & modifierCtrl) {
    press.word = key.ctrl;
    press.shift |= ctrlHeld;
  }
  if (modifiers & modifierAlt) {
    press.word = key.alt;
    press.shift |= altHeld;
  }
  return press;
}

// Keys whose sequence ends in a letter: CSI letter, CSI 1;m letter, SS3 letter,
// SS3 m letter. F1-F4 have no plain CSI form.
struct LetterKey {
  char letter;
  NamedKey key;
  bool plainCsi;
};

const LetterKey letterKeys[] = {
    {'A', up, true},
    {'B', down, true},
    {'C', right, true},
    {'D', left, true},
    {'H', home, true},
    {'F', end, true},
    {'P', functionKeys[0], false},
    {'Q', functionKeys[1], false},
    {'R', functionKeys[2], false},
    {'S', functionKeys[3], false},
};

// Keys sent as CSI number ~ (1 and 4 are Home and End as tmux sends them, 7 and 8
// as rxvt does), with xterm modifiers (CSI number;m ~) and rxvt ones ($ ^ @).
struct TildeKey {
  int number;
  NamedKey key;
};

const TildeKey tildeKeys[] = {
    {1, home},
    {2, insert},
    {3, del},
    {4, end},
    {5, pageUp},
    {6, pageDown},
    {7, home},
    {8, end},
    {11, functionKeys[0]},
    {12, functionKeys[1]},
    {13, functionKeys[2]},
    {14, functionKeys[3]},
    {15, functionKeys[4]},
    {17, functionKeys[5]},
    {18, functionKeys[6]},
    {19, functionKeys[7]},
    {20, functionKeys[8]},
    {21, functionKeys[9]},
    {23, functionKeys[10]},
    {24, functionKeys[11]},
};

struct RxvtFinal {
  char final;
  int modifiers;
};

constexpr RxvtFinal rxvtFinals[] = {
    {'$', modifierShift}, {'^', modifierCtrl}, {'@', modifierCtrl | modifierShift}};

// Sequences that name one key with fixed modifiers.
struct FixedSequence {
  std::string_view sequence;
  NamedKey key;
  int modifiers;
};

const FixedSequence fixedSequences[] = {
    {"\x1b[Z", backTab, modifierShift},
    // The Linux console's F1-F5.
    {"\x1b[[A", functionKeys[0], 0},
    {"\x1b[[B", functionKeys[1], 0},
    {"\x1b[[C", functionKeys[2], 0},
    {"\x1b[[D", functionKeys[3], 0},
    {"\x1b[[E", functionKeys[4], 0},
    // rxvt's Shift and Ctrl arrows.
    {"\x1b[a", up, modifierShift},
    {"\x1b[b", down, modifierShift},
    {"\x1b[c", right, modifierShift},
    {"\x1b[d", left, modifierShift},
    {"\x1bOa", up, modifierCtrl},
    {"\x1bOb", down, modifierCtrl},
    {"\x1bOc", right, modifierCtrl},
    {"\x1bOd", left, modifierCtrl},
};

std::vector<SequenceKey> buildSequenceKeys() {
  std::vector<SequenceKey> keys;
  auto add = [&keys](std::string sequence, const NamedKey& key, int modifiers) {
    keys.push_back({std::move(sequence), pressOf(key, modifiers)});
  };
  for (const LetterKey& k : letterKeys) {
    if (k.plainCsi) {
      add(std::string("\x1b[") + k.letter, k.key, 0);
    }
    add(std::string("\x1bO") + k.letter, k.key, 0);
    for (int modifiers = 1; modifiers <= 7; ++modifiers) {
      const char digit = static_cast<char>('1' + modifiers);
      add(std::string("\x1b[1;") + digit + k.letter, k.key, modifiers);
      add(std::string("\x1bO") + digit + k.letter, k.key, modifiers);
    }
  }
  for (const TildeKey& k : tildeKeys) {
    const std::string number = "\x1b[" + std::to_string(k.number);
    add(number + "~", k.key, 0);
    for (int modifiers = 1; modifiers <= 7; ++modifiers) {
      add(number + ";" + static_cast<char>('1' + modifiers) + "~", k.key, modifiers);
    }
    for (const RxvtFinal& rxvt : rxvtFinals) {
      add(number + rxvt.final, k.key, rxvt.modifiers);
    }
  }
  for (const FixedSequence& fixed : fixedSequences) {
    add(std::string(fixed.sequence), fixed.key, fixed.modifiers);
  }
  std::sort(keys.begin(), keys.end(),
            [](const SequenceKey& a, const SequenceKey& b) { return a.sequence < b.sequence; });
  return keys;
}

// The key strings of a terminfo entry, each with the sequence above that names the
// same key: F13-F24 are Shift+F1-F12, as xterm and its kin number them.
constexpr TerminfoKey terminfoKeyTable[] = {
    {"kf1", "\x1bOP"},      {"kf2", "\x1bOQ"},      {"kf3", "\x1bOR"},      {"kf4", "\x1bOS"},
    {"kf5", "\x1b[15~"},    {"kf6", "\x1b[17~"},    {"kf7", "\x1b[18~"},    {"kf8", "\x1b[19~"},
    {"kf9", "\x1b[20~"},    {"kf10", "\x1b[21~"},   {"kf11", "\x1b[23~"},   {"kf12", "\x1b[24~"},
    {"kf13", "\x1b[1;2P"},  {"kf14", "\x1b[1;2Q"},  {"kf15", "\x1b[1;2R"},  {"kf16", "\x1b[1;2S"},
    {"kf17", "\x1b[15;2~"}, {"kf18", "\x1b[17;2~"}, {"kf19", "\x1b[18;2~"}, {"kf20", "\x1b[19;2~"},
    {"kf21", "\x1b[20;2~"}, {"kf22", "\x1b[21;2~"}, {"kf23", "\x1b[23;2~"}, {"kf24", "\x1b[24;2~"},
    {"khome", "\x1b[H"},    {"kend", "\x1b[F"},     {"kpp", "\x1b[5~"},     {"knp", "\x1b[6~"},
    {"kcuu1", "\x1b[A"},    {"kcud1", "\x1b[B"},    {"kcuf1", "\x1b[C"},    {"kcub1", "\x1b[D"},
    {"kich1", "\x1b[2~"},   {"kdch1", "\x1b[3~"},   {"kcbt", "\x1b[Z"},     {"kri", "\x1b[1;2A"},
    {"kind", "\x1b[1;2B"},  {"kRIT", "\x1b[1;2C"},  {"kLFT", "\x1b[1;2D"},  {"kHOM", "\x1b[1;2H"},
    {"kEND", "\x1b[1;2F"},
};

}  // namespace

std::span<const TerminfoKey> terminfoKeys() {
  return terminfoKeyTable;
}

const std::array<ByteKey, 128>& byteKeys() {
  return byteKeyTable;
}

const std::vector<SequenceKey>& sequenceKeys() {
  static const std::vector<SequenceKey> keys = buildSequenceKeys();
  return keys;
}

}  // namespace tkrx
