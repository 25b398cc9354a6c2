#include "screen/colour_map.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(ColourMapTest, ColourDisplayKeepsEveryAttribute) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    EXPECT_EQ(mapColour(static_cast<std::uint8_t>(attribute), ColourMapping::colour), attribute);
  }
}

TEST(ColourMapTest, MonochromeRule) {
  struct Case {
    std::uint8_t attribute;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {0x1F, 0x0F}, {0x1E, 0x0F}, {0x4F, 0x0F},  // bright on dark: bright
      {0x07, 0x07}, {0x70, 0x70},                // normal and reverse stay
      {0x11, 0x00}, {0x00, 0x00},                // same colours: invisible
      {0x01, 0x01}, {0x09, 0x09}, {0x81, 0x81},  // underline keeps intensity and blink
      {0x7F, 0x78}, {0x78, 0x78},                // bright on light: reverse, intensity kept
      {0x17, 0x07}, {0x10, 0x70}, {0x47, 0x07},  // dim: normal, or reverse for black text
      {0x9E, 0x8F}, {0xF0, 0xF0},                // blink is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapColour(c.attribute, ColourMapping::monochrome), c.expected)
        << std::hex << int{c.attribute};
  }
}

TEST(ColourMapTest, MonochromeRuleIsStableOnItsOwnResults) {
  // Saved cells go back through the mapping; they must not change on the way.
  for (int attribute = 0; attribute < 256; ++attribute) {
    const std::uint8_t once =
        mapColour(static_cast<std::uint8_t>(attribute), ColourMapping::monochrome);
    EXPECT_EQ(mapColour(once, ColourMapping::monochrome), once) << std::hex << attribute;
  }
}

TEST(ColourMapTest, ChangedAttributeSwapsThenSetsIntensityAndBlink) {
  struct Case {
    const char* name;
    std::uint8_t attribute;
    unsigned flags;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"none", 0x1E, 0, 0x1E},
      {"swap", 0x1E, swapColours, 0x69},
      {"swap keeps intensity and blink", 0x9E, swapColours, 0xE9},
      {"intensity", 0x12, setIntensity, 0x1A},
      {"blink", 0x12, setBlink, 0x92},
      // Bits 3 and 7 never move with the colours, so the order of the changes shows in none.
      {"swap and intensity", 0x12, swapColours | setIntensity, 0x29},
      {"swap and blink", 0x12, swapColours | setBlink, 0xA1},
      {"all three", 0x07, swapColours | setIntensity | setBlink, 0xF8},
      {"other bits ignored", 0x12, 0xF1, 0x12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(changedAttribute(c.attribute, c.flags), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tkrx
