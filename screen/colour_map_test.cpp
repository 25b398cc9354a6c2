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

}  // namespace
}  // namespace tkrx
