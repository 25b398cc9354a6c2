/*
 * Builds what a help window shows. Each cell's stored flags are first brought to one meaning, then
 * a blank or an attribute may be taken from the page under the window, and last the attribute is
 * mapped for the display, which is only read here.
 */
#include "help/help_cells.h"

#include "screen/colour_map.h"

namespace tkrx {

std::uint8_t cellFlagsOf(HelpFormat format, std::uint8_t stored, bool monochrome) {
  if (format == HelpFormat::planes) {
    return stored;
  }
  if (!monochrome) {
    return 0;
  }
  // Bits 4 and 5 move to 2 and 3, bit 3 to 0 and bit 6 to 1: 0x40 gives 0x02. Bit 5 of the result
  // stays clear, so these cells are never transparent.
  return static_cast<std::uint8_t>(((stored >> 2) & 0x0C) | ((stored >> 3) & 1) |
                                   ((stored >> 5) & 2));
}

std::vector<Cell> buildHelpCells(const HelpTopic& topic, WindowPlace place,
                                 const Display& display) {
  const bool monochrome = display.state().monochromeMapping;
  std::vector<Cell> cells = topic.cells;
  for (int row = 0; row < topic.height; ++row) {
    for (int column = 0; column < topic.width; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * topic.width + column;
      const std::uint8_t flags = cellFlagsOf(topic.format, topic.cellFlags[at], monochrome);
      const Cell under = display.page().cell(place.top + row, place.left + column);
      Cell& cell = cells[at];
      if ((flags & cellTransparent) != 0 && cell.character == ' ') {
        cell.character = under.character;
      }
      // Both bits must be tested together: 0x60 lets a character through but keeps the attribute.
      if ((flags & (cellTransparent | cellOwnAttribute)) == cellTransparent) {
        cell.attribute = changedAttribute(under.attribute, flags);
      }
      // Swapping twice changes nothing, so without monochrome mapping this
      // leaves the attribute as it is.
      cell.attribute = (flags & swapColours) != 0
                           ? swappedColours(display.mapColour(swappedColours(cell.attribute)))
                           : display.mapColour(cell.attribute);
    }
  }
  return cells;
}

}  // namespace tkrx
