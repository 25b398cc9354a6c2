/*
 * Turns a wanted display attribute into the one written, and changes attributes by flag bits.
 * mapColour runs the colour table first and gives its result to the monochrome rule when asked;
 * swappedColours and changedAttribute work on the bits alone and map nothing.
 */
#include "screen/colour_map.h"

#include <array>

namespace tkrx {
namespace {

// Entries 0-31 translate the foreground with its blink bit (blink * 16 +
// foreground), entries 0-7 the background. This program uses attributes as they
// are, so the table is the identity.
constexpr std::array<std::uint8_t, 32> colourTable = [] {
  std::array<std::uint8_t, 32> table{};
  for (std::size_t entry = 0; entry < table.size(); ++entry) {
    table[entry] = static_cast<std::uint8_t>(entry);
  }
  return table;
}();

std::uint8_t applyColourTable(std::uint8_t attribute) {
  // The blink bit moves from bit 7 to bit 4 to form the index: 0x9E looks up entry 0x1E and
  // background entry 1, and comes out as 0x9E again.
  const std::uint8_t foreground = colourTable[((attribute & 0x80) >> 3) | (attribute & 0x0F)];
  const std::uint8_t background = colourTable[(attribute >> 4) & 0x07];
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((foreground & 0x10) << 3) |
                                   ((background & 0x07) << 4));
}

// Monochrome displays know normal, bright, reverse, underline and invisible.
std::uint8_t applyMonochromeRule(std::uint8_t attribute) {
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  const bool lightBackground = background == 0x07;
  int shade = attribute & 0x77;
  // 0x01 is the underline, with or without intensity and blink, since bits 3 and 7 are masked out
  // of shade.
  if (shade != 0x01) {
    if ((attribute & 0x08) != 0) {
      shade = lightBackground ? 0x70 : 0x07;
    } else if (foreground == background) {
      shade = 0x00;
    } else {
      // 0x17 becomes normal 0x07; 0x10, with black text, becomes reverse 0x70.
      shade = !lightBackground && foreground != 0 ? 0x07 : 0x70;
    }
  }
  return static_cast<std::uint8_t>(shade | (attribute & 0x88));
}

}  // namespace

std::uint8_t mapColour(std::uint8_t attribute, ColourMapping mapping) {
  const std::uint8_t coloured = applyColourTable(attribute);
  return mapping == ColourMapping::monochrome ? applyMonochromeRule(coloured) : coloured;
}

// 0x1E gives 0x69: 6 and 1 trade places and bit 3 stays.
std::uint8_t swappedColours(std::uint8_t attribute) {
  return static_cast<std::uint8_t>((attribute & 0x88) | ((attribute & 0x07) << 4) |
                                   ((attribute >> 4) & 0x07));
}

std::uint8_t changedAttribute(std::uint8_t attribute, unsigned flags) {
  if ((flags & swapColours) != 0) {
    attribute = swappedColours(attribute);
  }
  if ((flags & setIntensity) != 0) {
    attribute |= 0x08;
  }
  if ((flags & setBlink) != 0) {
    attribute |= 0x80;
  }
  return attribute;
}

}  // namespace tkrx
