#pragma once

#include <cstdint>

namespace tkrx {

// Foreground and background (bits 0-2 and 4-6) trade places; intensity and
// blink stay.
std::uint8_t swappedColours(std::uint8_t attribute);

// An attribute taken from the display, changed as flag bits 1 to 3 say.
std::uint8_t changedAttribute(std::uint8_t attribute, std::uint8_t flags);

}  // namespace tkrx
