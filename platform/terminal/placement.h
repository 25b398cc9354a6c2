#pragma once

namespace tkrx {

// Where the text page stands on a terminal: display row r is terminal row r + offset.
// Display rows 1 to 10 are the shell's, above the window, and never written on the
// normal screen; the window takes rows 11 to 25.
inline constexpr int firstWindowRow = 11;
inline constexpr int windowRows = 15;

struct InlinePlacement {
  int scroll = 0;  // line feeds at the last row first, moving the shell's text up
  int offset = 0;
};

// The window placed with its first row on the given terminal row, or as close below as
// the terminal allows, and row 25 no lower than the last row: the shell's text scrolls
// up into the scrollback to make room instead of being drawn over. On a terminal of
// fewer than 15 rows, row 25 is on the last row and everything above is scrolled away.
InlinePlacement placeWindow(int firstRow, int terminalRows);

// The row where the window starts, for a cursor at the given place: the next row when
// the cursor stands after text.
int rowBelowCursor(int cursorRow, int cursorColumn);

// The offset of the whole page on the alternate screen: the window's own when the
// page fits that way, else row 25 on the last row.
int overlayOffset(int windowOffset, int terminalRows);

}  // namespace tkrx
