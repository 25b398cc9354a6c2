#pragma once

#include <cstdint>
#include <vector>

#include "help/help_file.h"
#include "help/help_placement.h"
#include "screen/display.h"

namespace tkrx {

// The flags that decide how a cell is built, in the plane format's meaning. The
// pair format's flags count only on a monochrome display, turned into that
// meaning first.
std::uint8_t cellFlagsOf(HelpFormat format, std::uint8_t stored, bool monochrome);

// The window's cells as they are to be shown, over what the display shows now:
// transparent blanks and attributes taken from it, every attribute mapped for
// the display (a cell with the swap flag in its swapped form, swapped back).
std::vector<Cell> buildHelpCells(const HelpTopic& topic, WindowPlace place, const Display& display);

}  // namespace tkrx
