/*
 * Draws framed windows into the display's cells and takes them away again. drawWindow saves the
 * cells, begins the overlay and then writes frame, interior, shadow and title in that order; the
 * caller keeps the saved cells and hands them to restoreArea, which ends the overlay.
 */
#include "screen/window.h"

#include <string>

namespace tkrx {
namespace {

constexpr std::uint8_t shadowCharacter = 0xB0;
constexpr std::uint8_t shadowAttribute = 0x07;

// The double-line frame: corners and lines.
constexpr char topLeft = '\xC9';
constexpr char horizontal = '\xCD';
constexpr char topRight = '\xBB';
constexpr char vertical = '\xBA';
constexpr char bottomLeft = '\xC8';
constexpr char bottomRight = '\xBC';

// The width must be at least 2, as both corners are part of it; less would wrap round to a huge
// count.
std::string frameRow(char left, char right, int width) {
  return left + std::string(static_cast<std::size_t>(width - 2), horizontal) + right;
}

}  // namespace

SavedCells drawWindow(Display& display, const WindowBox& box, std::uint8_t frameAttribute,
                      std::uint8_t interiorAttribute, std::string_view title, WindowStyle style) {
  const auto [top, left, height, width] = box;
  const int extra = style == WindowStyle::shadow ? 1 : 0;
  // Must come before the first write, and takes in the shadow's row and column, or they would stay
  // behind after restoreArea.
  SavedCells saved = display.saveCells(top, left, height + extra, width + extra);
  display.beginOverlay();

  const int bottom = top + height - 1;
  const int right = left + width - 1;
  display.writeCells(top, left, width, frameAttribute, useAttribute,
                     frameRow(topLeft, topRight, width));
  display.writeCells(bottom, left, width, frameAttribute, useAttribute,
                     frameRow(bottomLeft, bottomRight, width));
  // Character and attribute by turns, two bytes a cell: a window 10 wide has 8 inner cells and 16
  // bytes. The colour travels in the pairs, so the write below passes 0 as its attribute.
  std::string interior;
  for (int column = 0; column < width - 2; ++column) {
    interior += ' ';
    interior += static_cast<char>(interiorAttribute);
  }
  for (int row = top + 1; row < bottom; ++row) {
    display.writeCells(row, left, 1, frameAttribute, useAttribute, std::string_view(&vertical, 1));
    display.writeCells(row, left + 1, width - 2, 0, cellPairs, interior);
    display.writeCells(row, right, 1, frameAttribute, useAttribute, std::string_view(&vertical, 1));
  }

  if (style == WindowStyle::shadow) {
    const char shadow = static_cast<char>(shadowCharacter);
    // The shadow is shifted one row down and one column right: this column begins below the top
    // row and includes the corner, and the row below the window begins at left + 1.
    for (int row = top + 1; row <= top + height; ++row) {
      display.writeCells(row, left + width, 1, shadowAttribute, useAttribute,
                         std::string_view(&shadow, 1));
    }
    display.writeCells(top + height, left + 1, width - 1, shadowAttribute, useAttribute,
                       std::string(static_cast<std::size_t>(width - 1), shadow));
  }

  if (!title.empty()) {
    const int length = static_cast<int>(title.size());
    // An odd remainder puts the title one cell to the right. "Hi" in a window 10 wide at column 5
    // starts at 5 + (10 - 2 + 1) / 2 = 9. foregroundOnly leaves the interior's background, so it
    // must be written after the interior.
    display.writeCells(top + 1, left + (width - length + 1) / 2, length, frameAttribute,
                       foregroundOnly, title);
  }
  return saved;
}

void restoreArea(Display& display, const SavedCells& saved) {
  // The cells go back while the overlay is still open; ending it first would show the window as
  // part of the page.
  display.restoreCells(saved);
  display.endOverlay();
}

void writeWindowText(Display& display, int row, int column, std::string_view text,
                     std::uint8_t attribute) {
  display.writeCells(row, column, static_cast<int>(text.size()), attribute, useAttribute, text);
}

}  // namespace tkrx
