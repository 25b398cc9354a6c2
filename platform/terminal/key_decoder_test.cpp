/*
 * Feeds byte strings to decodeKey and checks the match, the length used and the key word with its
 * shift state, then drives KeyDecoder with made-up times to check its buffer and its pause. The
 * tests of single decodings are tables of DecodeCase run through expectDecodes with the default
 * key table. Later ones build tables with buildKeyTable to check the erase character and the
 * terminal's key strings.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace tkrx {

// Lets GoogleTest print a key when a comparison fails; inside the unnamed namespace its lookup
// would not find this. The shift byte goes through int because a stream writes a byte as a
// character, and std::dec undoes the hex setting, which would otherwise stick.
std::ostream& operator<<(std::ostream& out, const KeyPress& key) {
  return out << std::hex << "{0x" << key.word << ", 0x" << int{key.shift} << "}" << std::dec;
}

namespace {

constexpr std::uint8_t none = 0;
constexpr std::uint8_t shift = leftShiftHeld;
constexpr std::uint8_t ctrl = ctrlHeld;
constexpr std::uint8_t alt = altHeld;

// Where the match is not done, word and shift are left at zero and not compared.
struct DecodeCase {
  std::string_view bytes;
  KeyMatch match;
  std::size_t length;
  KeyWord word;
  std::uint8_t shift;
};

// Makes unprintable bytes readable in a trace, as hex digits after a backslash and x.
std::string caseName(std::string_view bytes) {
  std::string name;
  for (const char c : bytes) {
    // Unsigned, so that the shift below gives an index from 0 to 15: 0xC3 gives c and 3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      constexpr char digits[] = "0123456789abcdef";
      name += "\\x";
      name += digits[byte >> 4];
      name += digits[byte & 0x0F];
    } else {
      name += c;
    }
  }
  return name;
}

void expectDecodes(const DecodeCase& c) {
  SCOPED_TRACE(caseName(c.bytes));
  const KeyDecoding decoding = decodeKey(c.bytes);
  EXPECT_EQ(decoding.match, c.match);
  EXPECT_EQ(decoding.length, c.length);
  if (c.match == KeyMatch::done) {
    EXPECT_EQ(decoding.key, (KeyPress{c.word, c.shift}));
  }
}

// The low byte of a word is the character, the high byte the scan code: 0x1E61 is 0x61, the letter
// a, on key 0x1E. A newline is Ctrl+J and not Enter, and ab uses one byte, leaving the b.
TEST(KeyDecoderTest, SingleBytesAsOnAUsKeyboard) {
  using std::string_view_literals::operator""sv;
  // The zero byte needs the sv suffix: a view made from the plain literal would stop at the zero
  // and be empty.
  const DecodeCase cases[] = {
      {"a", KeyMatch::done, 1, 0x1E61, none},    {"A", KeyMatch::done, 1, 0x1E41, shift},
      {"z", KeyMatch::done, 1, 0x2C7A, none},    {"1", KeyMatch::done, 1, 0x0231, none},
      {"0", KeyMatch::done, 1, 0x0B30, none},    {"!", KeyMatch::done, 1, 0x0221, shift},
      {"~", KeyMatch::done, 1, 0x297E, shift},   {"/", KeyMatch::done, 1, 0x352F, none},
      {"?", KeyMatch::done, 1, 0x353F, shift},   {" ", KeyMatch::done, 1, 0x3920, none},
      {"\r", KeyMatch::done, 1, 0x1C0D, none},   {"\t", KeyMatch::done, 1, 0x0F09, none},
      {"\x7f", KeyMatch::done, 1, 0x0E08, none}, {"\x08", KeyMatch::done, 1, 0x2308, ctrl},
      {"\x01", KeyMatch::done, 1, 0x1E01, ctrl}, {"\x11", KeyMatch::done, 1, 0x1011, ctrl},
      {"\x1a", KeyMatch::done, 1, 0x2C1A, ctrl}, {"\n", KeyMatch::done, 1, 0x240A, ctrl},
      {"\0"sv, KeyMatch::done, 1, 0x0300, ctrl}, {"\x1f", KeyMatch::done, 1, 0x0C1F, ctrl},
      {"ab", KeyMatch::done, 1, 0x1E61, none},
  };
  for (const DecodeCase& c : cases) {
    expectDecodes(c);
  }
}

TEST(KeyDecoderTest, EscapePrefixIsAltOrEsc) {
  // Literals are split where a hex digit follows, since the compiler would read it as part of the
  // \x escape. With Alt the word loses its character, so a gives 0x1E00. Before another Esc or a
  // UTF-8 character the Esc stands alone and uses one byte.
  const DecodeCase cases[] = {
      {"\x1b", KeyMatch::partial, 0, 0, none},
      {"\x1b\x1b", KeyMatch::done, 1, 0x011B, none},
      {"\x1b"
       "a",
       KeyMatch::done, 2, 0x1E00, alt},
      {"\x1bQ", KeyMatch::done, 2, 0x1000, shift | alt},
      {"\x1b"
       "1",
       KeyMatch::done, 2, 0x7800, alt},
      {"\x1b=", KeyMatch::done, 2, 0x8300, alt},
      {"\x1b\x11", KeyMatch::done, 2, 0x1000, ctrl | alt},
      {"\x1b\r", KeyMatch::done, 2, 0x1C00, alt},
      {"\x1b\xc3\xa9", KeyMatch::done, 1, 0x011B, none},
  };
  for (const DecodeCase& c : cases) {
    expectDecodes(c);
  }
}

TEST(KeyDecoderTest, FunctionKeys) {
  // The number before the final byte is one more than the sum of Shift 1, Alt 2 and Ctrl 4. So 6
  // means 5, Shift and Ctrl: F1 takes its Ctrl word 0x5E00 with both states set. 7 means 6, Alt
  // and Ctrl, where the Alt word wins.
  const DecodeCase cases[] = {
      {"\x1bOP", KeyMatch::done, 3, 0x3B00, none},
      {"\x1bOS", KeyMatch::done, 3, 0x3E00, none},
      {"\x1b[11~", KeyMatch::done, 5, 0x3B00, none},
      {"\x1b[[A", KeyMatch::done, 4, 0x3B00, none},
      {"\x1b[[E", KeyMatch::done, 4, 0x3F00, none},
      {"\x1b[15~", KeyMatch::done, 5, 0x3F00, none},
      {"\x1b[21~", KeyMatch::done, 5, 0x4400, none},
      {"\x1b[23~", KeyMatch::done, 5, 0x8500, none},
      {"\x1b[24~", KeyMatch::done, 5, 0x8600, none},
      {"\x1b[1;2P", KeyMatch::done, 6, 0x5400, shift},
      {"\x1bO2P", KeyMatch::done, 4, 0x5400, shift},
      {"\x1b[1;5P", KeyMatch::done, 6, 0x5E00, ctrl},
      {"\x1b[1;3P", KeyMatch::done, 6, 0x6800, alt},
      {"\x1b[1;6P", KeyMatch::done, 6, 0x5E00, shift | ctrl},
      {"\x1b[1;7S", KeyMatch::done, 6, 0x6B00, ctrl | alt},
      {"\x1b[15;2~", KeyMatch::done, 7, 0x5800, shift},
      {"\x1b[21;5~", KeyMatch::done, 7, 0x6700, ctrl},
      {"\x1b[23;2~", KeyMatch::done, 7, 0x8700, shift},
      {"\x1b[24;5~", KeyMatch::done, 7, 0x8A00, ctrl},
      {"\x1b[24;3~", KeyMatch::done, 7, 0x8C00, alt},
      {"\x1b[15^", KeyMatch::done, 5, 0x6200, ctrl},
  };
  for (const DecodeCase& c : cases) {
    expectDecodes(c);
  }
}

TEST(KeyDecoderTest, CursorBlockInEveryForm) {
  // Shift changes the state but not the word of these keys, so 1;2A is still 0x4800, while Ctrl
  // and Alt bring words of their own. The last case leaves the two letters behind the sequence
  // unused.
  const DecodeCase cases[] = {
      {"\x1b[A", KeyMatch::done, 3, 0x4800, none},
      {"\x1bOA", KeyMatch::done, 3, 0x4800, none},
      {"\x1b[B", KeyMatch::done, 3, 0x5000, none},
      {"\x1b[C", KeyMatch::done, 3, 0x4D00, none},
      {"\x1bOD", KeyMatch::done, 3, 0x4B00, none},
      {"\x1b[H", KeyMatch::done, 3, 0x4700, none},
      {"\x1bOF", KeyMatch::done, 3, 0x4F00, none},
      {"\x1b[1~", KeyMatch::done, 4, 0x4700, none},
      {"\x1b[4~", KeyMatch::done, 4, 0x4F00, none},
      {"\x1b[7~", KeyMatch::done, 4, 0x4700, none},
      {"\x1b[8~", KeyMatch::done, 4, 0x4F00, none},
      {"\x1b[2~", KeyMatch::done, 4, 0x5200, none},
      {"\x1b[3~", KeyMatch::done, 4, 0x5300, none},
      {"\x1b[5~", KeyMatch::done, 4, 0x4900, none},
      {"\x1b[6~", KeyMatch::done, 4, 0x5100, none},
      {"\x1b[1;5C", KeyMatch::done, 6, 0x7400, ctrl},
      {"\x1b[1;5D", KeyMatch::done, 6, 0x7300, ctrl},
      {"\x1b[1;5H", KeyMatch::done, 6, 0x7700, ctrl},
      {"\x1b[1;5F", KeyMatch::done, 6, 0x7500, ctrl},
      {"\x1b[5;5~", KeyMatch::done, 6, 0x8400, ctrl},
      {"\x1b[6;5~", KeyMatch::done, 6, 0x7600, ctrl},
      {"\x1b[3;5~", KeyMatch::done, 6, 0x9300, ctrl},
      {"\x1b[1;2A", KeyMatch::done, 6, 0x4800, shift},
      {"\x1b[1;3B", KeyMatch::done, 6, 0xA000, alt},
      {"\x1bO5C", KeyMatch::done, 4, 0x7400, ctrl},
      {"\x1bOc", KeyMatch::done, 3, 0x7400, ctrl},
      {"\x1b[a", KeyMatch::done, 3, 0x4800, shift},
      {"\x1b[5^", KeyMatch::done, 4, 0x8400, ctrl},
      {"\x1b[2$", KeyMatch::done, 4, 0x5200, shift},
      {"\x1b[Z", KeyMatch::done, 3, 0x0F00, shift},
      {"\x1b[Aab", KeyMatch::done, 3, 0x4800, none},
  };
  for (const DecodeCase& c : cases) {
    expectDecodes(c);
  }
}

TEST(KeyDecoderTest, UnfinishedAndUnknownSequences) {
  // There are two ways to partial: Esc [ 1 begins entries of the table, while Esc [ 200 begins
  // none and still lacks its final byte. The case with the question mark drops seven bytes, up to
  // the c, and leaves the x.
  const DecodeCase cases[] = {
      {"\x1b[", KeyMatch::partial, 0, 0, none},     {"\x1b[1", KeyMatch::partial, 0, 0, none},
      {"\x1b[1;", KeyMatch::partial, 0, 0, none},   {"\x1b[1;5", KeyMatch::partial, 0, 0, none},
      {"\x1b[15;", KeyMatch::partial, 0, 0, none},  {"\x1b[[", KeyMatch::partial, 0, 0, none},
      {"\x1bO", KeyMatch::partial, 0, 0, none},     {"\x1b[200", KeyMatch::partial, 0, 0, none},
      {"\x1b[200~", KeyMatch::noMatch, 6, 0, none}, {"\x1b[?1;2cx", KeyMatch::noMatch, 7, 0, none},
      {"\x1b[9~", KeyMatch::noMatch, 4, 0, none},   {"\x1bOx", KeyMatch::noMatch, 3, 0, none},
  };
  for (const DecodeCase& c : cases) {
    expectDecodes(c);
  }
}

TEST(KeyDecoderTest, Utf8CharactersInCodePage437) {
  // The euro sign and the emoji are well formed but not in the code page, so their whole length is
  // dropped. E0 83 A9 carries the bits of U+00E9, which the code page has, but is overlong. After
  // C3 the bracket is no continuation, so one byte goes.
  const DecodeCase cases[] = {
      {"\xc3\xa9", KeyMatch::done, 2, 0x0082, none},
      {"\xc2\xa3", KeyMatch::done, 2, 0x009C, none},
      {"\xe2\x96\x91", KeyMatch::done, 3, 0x00B0, none},
      {"\xc3", KeyMatch::partial, 0, 0, none},
      {"\xe2\x96", KeyMatch::partial, 0, 0, none},
      {"\xe2\x82\xac", KeyMatch::noMatch, 3, 0, none},
      {"\xf0\x9f\x98\x80", KeyMatch::noMatch, 4, 0, none},
      {"\xe0\x83\xa9", KeyMatch::noMatch, 3, 0, none},
      {"\xc3(", KeyMatch::noMatch, 1, 0, none},
      {"\x80", KeyMatch::noMatch, 1, 0, none},
      {"\xff", KeyMatch::noMatch, 1, 0, none},
  };
  for (const DecodeCase& c : cases) {
    expectDecodes(c);
  }
}

constexpr KeyPress escKey{escKeyWord, 0};
constexpr KeyPress upKey{0x4800, 0};

TEST(KeyDecoderTest, LoneEscIsAKeyAfterAPause) {
  KeyDecoder decoder;
  decoder.addBytes("\x1b", 100);
  // At 149 only 49 of the 50 milliseconds have passed; at 150 the pause is over.
  EXPECT_EQ(decoder.nextKey(149), std::nullopt);
  EXPECT_EQ(decoder.pauseEnds(), 150u);
  EXPECT_EQ(decoder.nextKey(150), escKey);
  EXPECT_EQ(decoder.nextKey(500), std::nullopt);
  EXPECT_EQ(decoder.pauseEnds(), std::nullopt);
}

TEST(KeyDecoderTest, SplitSequenceIsOneKey) {
  KeyDecoder decoder;
  decoder.addBytes("\x1b", 100);
  decoder.addBytes("[", 140);
  // The pause counts from the last bytes, at 140, so 40 milliseconds have passed. Counted from the
  // Esc it would be 80, and the sequence would break up into Alt+[.
  EXPECT_EQ(decoder.nextKey(180), std::nullopt);
  decoder.addBytes("A", 185);
  EXPECT_EQ(decoder.nextKey(185), upKey);
  EXPECT_EQ(decoder.nextKey(500), std::nullopt);
}

TEST(KeyDecoderTest, UnfinishedSequenceAfterAPause) {
  KeyDecoder decoder;
  decoder.addBytes("\x1b[", 100);
  // With the pause over, the unfinished sequence is read as Alt and the bracket key.
  EXPECT_EQ(decoder.nextKey(150), (KeyPress{0x1A00, altHeld}));
  decoder.addBytes("\xc3", 200);
  EXPECT_EQ(decoder.nextKey(250), std::nullopt);
  decoder.addBytes("a", 260);
  EXPECT_EQ(decoder.nextKey(260), (KeyPress{0x1E61, 0}));
}

TEST(KeyDecoderTest, ManyKeysInOneRead) {
  KeyDecoder decoder;
  decoder.addBytes("a\x1b[A\x1b[200~\x1bOP\x1b", 100);
  EXPECT_EQ(decoder.nextKey(100), (KeyPress{0x1E61, 0}));
  EXPECT_EQ(decoder.nextKey(100), upKey);
  // The unknown sequence before F1 is skipped within this call and does not show as an empty
  // result.
  EXPECT_EQ(decoder.nextKey(100), (KeyPress{0x3B00, 0}));
  // The Esc at the end may still begin a sequence, so it waits for the pause.
  EXPECT_EQ(decoder.nextKey(100), std::nullopt);
  EXPECT_EQ(decoder.nextKey(150), escKey);
}

// Backspace is the terminal's erase character; the other of 0x08 and 0x7F keeps its
// own meaning, so Ctrl+H stays Ctrl+H where Backspace sends 0x7F.
TEST(KeyDecoderTest, BackspaceIsTheEraseCharacter) {
  const struct {
    char erase;
    std::string_view bytes;
    KeyPress key;
  } cases[] = {
      {'\x7f', "\x7f", {0x0E08, none}},    {'\x7f', "\x08", {0x2308, ctrl}},
      {'\x08', "\x08", {0x0E08, none}},    {'\x08', "\x7f", {0x0E7F, ctrl}},
      {'\x08', "\x1b\x08", {0x0E00, alt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(caseName(c.bytes) + " with erase " + caseName({&c.erase, 1}));
    const KeyTable table = buildKeyTable({}, c.erase);
    const KeyDecoding decoding = decodeKey(c.bytes, table);
    EXPECT_EQ(decoding.match, KeyMatch::done);
    EXPECT_EQ(decoding.key, c.key);
  }
}

// A terminal's own key strings join the tables; those the tables know already, and
// those that would be the beginning of a known sequence or begin with one, stay out.
TEST(KeyDecoderTest, TerminalKeyStringsJoinTheTables) {
  const KeyAlias aliases[] = {
      {"\x1b[99~", "\x1bOP"},   // an unusual F1
      {"\x1b[[A", "\x1bOQ"},    // the Linux console's F1, not F2
      {"\x1b[1", "\x1bOR"},     // would swallow the beginning of known sequences
      {"\x1b[15~X", "\x1bOS"},  // begins with F5
      {"\x1bOZ", "\x1b[5~"},    // PgUp
      {"\x1bOY", "no key"},     // names no key of the tables
      {"k", "\x1b[6~"},         // not an escape sequence
  };
  // Refused strings decode as if not given: Esc [ 1 stays partial, and Esc [ 15 ~ X is F5 with the
  // X left over. The text "no key" decodes to its first letter, one byte of six, and so names no
  // key.
  const KeyTable table = buildKeyTable(aliases, '\x7f');
  const struct {
    std::string_view bytes;
    KeyMatch match;
    std::size_t length;
    KeyWord word;
  } cases[] = {
      {"\x1b[99~", KeyMatch::done, 5, 0x3B00}, {"\x1b[[A", KeyMatch::done, 4, 0x3B00},
      {"\x1b[1", KeyMatch::partial, 0, 0},     {"\x1b[15~X", KeyMatch::done, 5, 0x3F00},
      {"\x1bOZ", KeyMatch::done, 3, 0x4900},   {"\x1bOY", KeyMatch::noMatch, 3, 0},
      {"k", KeyMatch::done, 1, 0x256B},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(caseName(c.bytes));
    const KeyDecoding decoding = decodeKey(c.bytes, table);
    EXPECT_EQ(decoding.match, c.match);
    EXPECT_EQ(decoding.length, c.length);
    if (c.match == KeyMatch::done) {
      EXPECT_EQ(decoding.key.word, c.word);
    }
  }
  // The lookups are binary searches, so added strings must go in at their sorted place.
  EXPECT_TRUE(std::is_sorted(
      table.sequences.begin(), table.sequences.end(),
      [](const SequenceKey& a, const SequenceKey& b) { return a.sequence < b.sequence; }));
  EXPECT_EQ(decodeKey("\x1bOZ").match, KeyMatch::noMatch) << "the own tables stay as they are";
}

// Every terminfo key name stands for a key of the own tables.
TEST(KeyDecoderTest, TerminfoKeysNameKnownKeys) {
  // buildKeyTable silently passes over an alias that names no key, so a mistyped entry would not
  // show there.
  for (const TerminfoKey& key : terminfoKeys()) {
    EXPECT_EQ(decodeKey(key.sameAs).match, KeyMatch::done) << key.name;
  }
}

}  // namespace
}  // namespace tkrx
