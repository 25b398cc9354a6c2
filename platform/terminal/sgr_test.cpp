/*
 * Checks the exact bytes sent between two attributes, under the colour and the monochrome mapping,
 * and which attributes hide a cell. Each table row goes through sgrBetween, which maps its
 * attributes to styles and lets appendSgr write the change.
 */
#include "platform/terminal/sgr.h"

#include <gtest/gtest.h>

#include <optional>

namespace tkrx {
namespace {

struct SgrCase {
  std::optional<std::uint8_t> from;  // unknown terminal style when empty
  std::uint8_t to;
  std::string_view sequence;
};

// The mapping is a parameter so that both tables share this path; an empty result means the two
// styles are equal.
std::string sgrBetween(const SgrCase& c, SgrStyle (*style)(std::uint8_t)) {
  std::string out;
  const SgrStyle to = style(c.to);
  if (!c.from) {
    appendSgr(out, nullptr, to);
    return out;
  }
  const SgrStyle from = style(*c.from);
  appendSgr(out, &from, to);
  return out;
}

// From 0x1F to 0x70 the foreground goes from 15 to 0 (30) and the background from 1 to 7 (47).
TEST(TerminalSgrTest, ColourAttributesInPcColourOrder) {
  const SgrCase cases[] = {
      {std::nullopt, 0x07, "\x1b[0;37;40m"},
      {std::nullopt, 0x1F, "\x1b[0;97;44m"},
      {std::nullopt, 0x4E, "\x1b[0;93;41m"},
      {std::nullopt, 0x3A, "\x1b[0;92;46m"},
      {std::nullopt, 0x56, "\x1b[0;33;45m"},
      {std::nullopt, 0x8C, "\x1b[0;91;40;5m"},
      {0x1F, 0x1F, ""},
      {0x1F, 0x1E, "\x1b[93m"},
      {0x1F, 0x4F, "\x1b[41m"},
      {0x1F, 0x70, "\x1b[30;47m"},
      {0x07, 0x87, "\x1b[5m"},
      {0x87, 0x07, "\x1b[25m"},
      {0x08, 0xF0, "\x1b[30;47;5m"},
  };
  for (const SgrCase& c : cases) {
    // Widened to int because a uint8_t would print as a character.
    EXPECT_EQ(sgrBetween(c, colourStyle), c.sequence) << int{c.to};
  }
}

// Parameters follow the order of the flag table, so 0x70 to 0x01 turns underline on (4) before
// reverse off (27).
TEST(TerminalSgrTest, MonochromeAttributesAsRenditions) {
  const SgrCase cases[] = {
      {std::nullopt, 0x07, "\x1b[0m"},
      {std::nullopt, 0x0F, "\x1b[0;1m"},
      {std::nullopt, 0x70, "\x1b[0;7m"},
      {std::nullopt, 0x01, "\x1b[0;4m"},
      {std::nullopt, 0x8F, "\x1b[0;1;5m"},
      {std::nullopt, 0x78, "\x1b[0;1;7m"},
      {0x07, 0x0F, "\x1b[1m"},
      {0x0F, 0x70, "\x1b[22;7m"},
      {0x70, 0x01, "\x1b[4;27m"},
      {0x17, 0x07, ""},
  };
  for (const SgrCase& c : cases) {
    EXPECT_EQ(sgrBetween(c, monochromeStyle), c.sequence) << int{c.to};
  }
}

TEST(TerminalSgrTest, MonochromeBlackOnBlackIsInvisible) {
  for (const int attribute : {0x00, 0x08, 0x80, 0x88}) {
    EXPECT_TRUE(monochromeInvisible(static_cast<std::uint8_t>(attribute))) << attribute;
  }
  // 0x01 counts as visible: its foreground bit is set, and it shows as underline.
  for (const int attribute : {0x01, 0x07, 0x70, 0x0F}) {
    EXPECT_FALSE(monochromeInvisible(static_cast<std::uint8_t>(attribute))) << attribute;
  }
}

}  // namespace
}  // namespace tkrx
