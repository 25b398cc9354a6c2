#pragma once

#include <cstdint>
#include <string>

namespace tkrx {

// How an attribute looks on the terminal, in the parts that SGR sets one by one.
struct SgrStyle {
  static constexpr std::uint8_t defaultColour = 0xFF;
  std::uint8_t foreground = defaultColour;  // PC colour 0-15, or the terminal's own
  std::uint8_t background = defaultColour;  // PC colour 0-7, or the terminal's own
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const SgrStyle&) const = default;
};

// The renditions a terminal can show; a style asks only for those.
struct SgrRenditions {
  bool bold = true;
  bool underline = true;
  bool blink = true;
  bool reverse = true;
};

// The style with the renditions the terminal cannot show left out.
SgrStyle styleWithin(SgrStyle style, const SgrRenditions& renditions);

// The style of an attribute on a colour terminal: its colours and the blink bit.
SgrStyle colourStyle(std::uint8_t attribute);

// The style of an attribute on a monochrome terminal, as a monochrome adapter shows
// it: 0x07 normal, 0x0F bold, 0x70 reverse, 0x01 underline, bit 7 blink.
SgrStyle monochromeStyle(std::uint8_t attribute);

// A monochrome adapter shows nothing of a cell with black on black (0x00, 0x08, 0x80, 0x88).
bool monochromeInvisible(std::uint8_t attribute);

// Appends the SGR sequence that takes the terminal from one style to another: only the
// parts that differ, or, when the terminal's style is unknown (null), a reset and every part.
void appendSgr(std::string& out, const SgrStyle* from, const SgrStyle& to);

}  // namespace tkrx
