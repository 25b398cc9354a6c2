#pragma once

#include <cstdint>

namespace tkrx {

// The attribute actually written for a wanted one: the colour table first, then,
// on a monochrome display, the monochrome rule.
std::uint8_t mapColour(std::uint8_t attribute, bool monochromeMapping);

}  // namespace tkrx
