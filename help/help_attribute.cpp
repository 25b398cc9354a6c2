/*
 * Adds intensity (0x08) and blink (0x80) first, then swaps the colours: 0x34 with all three flags
 * becomes 0xBC, then 0xCB.
 */
#include "help/help_attribute.h"

#include "help/help_format.h"
#include "screen/colour_map.h"

namespace tkrx {

std::uint8_t changedAttribute(std::uint8_t attribute, std::uint8_t flags) {
  if ((flags & flagIntensity) != 0) {
    attribute |= 0x08;
  }
  if ((flags & flagBlink) != 0) {
    attribute |= 0x80;
  }
  return (flags & flagSwapColours) != 0 ? swappedColours(attribute) : attribute;
}

}  // namespace tkrx
