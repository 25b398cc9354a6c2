#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(Cp437Test, ShowsTheCodePageGlyphs) {
  const struct {
    std::uint8_t character;
    std::string_view utf8;
  } cases[] = {
      {0x00, " "}, {0x01, "☺"}, {0x1F, "▼"}, {0x41, "A"},      {0x7F, "⌂"},
      {0x80, "Ç"}, {0xB0, "░"}, {0xB2, "▓"}, {0xC4, "─"},      {0xC9, "╔"},
      {0xCD, "═"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437Utf8(c.character), c.utf8) << int{c.character};
  }
}

TEST(Cp437Test, AsciiStandInsArePrintableAndPlain) {
  // An int counter, because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int character = 0; character < 256; ++character) {
    const char standIn = cp437Ascii(static_cast<std::uint8_t>(character));
    EXPECT_GE(standIn, 0x20) << character;
    EXPECT_LE(standIn, 0x7E) << character;
  }
  const struct {
    std::uint8_t character;
    char ascii;
  } cases[] = {
      {0x00, ' '}, {0x41, 'A'}, {0x7E, '~'}, {0xB0, '#'}, {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'},
      {0xCD, '-'}, {0xC9, '+'}, {0xBC, '+'}, {0xDB, '#'}, {0x82, 'e'}, {0x9A, 'U'}, {0xFF, ' '},
  };
  for (const auto& c : cases) {
    // int{} makes a failure print the code as a number, not as a raw character.
    EXPECT_EQ(cp437Ascii(c.character), c.ascii) << int{c.character};
  }
}

// Typed characters map back to the code page through the same table.
TEST(Cp437Test, UnicodeMapsBackToTheCodePage) {
  EXPECT_EQ(cp437FromUnicode(U'é'), 0x82);
  EXPECT_EQ(cp437FromUnicode(U'£'), 0x9C);
  EXPECT_EQ(cp437FromUnicode(U'░'), 0xB0);
  EXPECT_EQ(cp437FromUnicode(U'☺'), 0x01);
  // The no-break space has its own code, 0xFF, while the plain space below is ASCII and gives
  // nothing.
  EXPECT_EQ(cp437FromUnicode(0x00A0), 0xFF);
  EXPECT_EQ(cp437FromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'a'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U' '), std::nullopt);
}

}  // namespace
}  // namespace tkrx
