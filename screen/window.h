#pragma once

#include <cstdint>
#include <string_view>

#include "screen/display.h"

namespace tkrx {

// The colour of every message window: bright white on red.
inline constexpr std::uint8_t messageAttribute = 0x4F;

enum class WindowStyle { plain, shadow };

// Where a window stands: its top row and left column (from 1), its rows and columns, the frame
// included and the shadow not.
struct WindowBox {
  int top;
  int left;
  int height;
  int width;
};

// Draws a framed window over the display and returns the cells it covers (one
// row and one column more with a shadow), which restoreArea puts back. The
// window is shown as an overlay until restoreArea.
SavedCells drawWindow(Display& display, const WindowBox& box, std::uint8_t frameAttribute,
                      std::uint8_t interiorAttribute, std::string_view title, WindowStyle style);

// Writes a text into a window from the given cell on, every character in the attribute.
void writeWindowText(Display& display, int row, int column, std::string_view text,
                     std::uint8_t attribute = messageAttribute);

// Puts the cells a window covered back and ends its overlay.
void restoreArea(Display& display, const SavedCells& saved);

}  // namespace tkrx
