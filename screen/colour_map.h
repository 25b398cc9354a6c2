#pragma once

#include <cstdint>

namespace tkrx {

// The attribute actually written for a wanted one: the colour table first, then,
// on a monochrome display, the monochrome rule.
std::uint8_t mapColour(std::uint8_t attribute, bool monochromeMapping);

// Foreground and background (bits 0-2 and 4-6) trade places; intensity and
// blink stay.
std::uint8_t swappedColours(std::uint8_t attribute);

}  // namespace tkrx
