/*
 * Changes display attributes by their bits, as help flags ask.
 */
#include "screen/help_attribute.h"

#include "screen/help_format.h"

namespace tkrx {

std::uint8_t swappedColours(std::uint8_t attribute) {
  // For example, 0x1E becomes 0x69: 6 and 1 trade places and the intensity bit 0x08 stays.
  return static_cast<std::uint8_t>((attribute & 0x88) | ((attribute & 0x07) << 4) |
                                   ((attribute >> 4) & 0x07));
}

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
