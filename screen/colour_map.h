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

// The flag bits that change an attribute, in the display's writes and in help's links and
// cells alike.
inline constexpr std::uint8_t swapColours = 0x02;
inline constexpr std::uint8_t setIntensity = 0x04;
inline constexpr std::uint8_t setBlink = 0x08;

// The attribute changed as those bits of the flags say: the colours swapped first, then
// intensity and blink set. A swap keeps bits 3 and 7, so the set bits stay whatever the order.
std::uint8_t changedAttribute(std::uint8_t attribute, unsigned flags);

}  // namespace tkrx
