#pragma once

#include <cstdint>

namespace tkrx {

// Whether the display's attributes go through the monochrome rule.
enum class ColourMapping { colour, monochrome };

// The attribute actually written for a wanted one: the colour table first, then,
// on a monochrome display, the monochrome rule.
std::uint8_t mapColour(std::uint8_t attribute, ColourMapping mapping);

// Foreground and background (bits 0-2 and 4-6) trade places; intensity and
// blink stay.
std::uint8_t swappedColours(std::uint8_t attribute);

}  // namespace tkrx
