/*
 * Pure arithmetic on rows counted from 1 that fits the window, or the whole page, to a terminal's
 * height.
 */
#include "platform/terminal/placement.h"

#include <algorithm>

#include "platform/video.h"

namespace tkrx {

InlinePlacement placeWindow(int firstRow, int terminalRows) {
  int top = std::min(firstRow, terminalRows - windowRows + 1);
  // Scrolling stops once the first row reaches row 1: for row 12 of 12, top is -2 but scroll is
  // 11.
  const int scroll = std::max(0, firstRow - std::max(top, 1));
  if (top < 1) {
    top = terminalRows - windowRows + 1;
  }
  return {scroll, top - firstWindowRow};
}

int rowBelowCursor(int cursorRow, int cursorColumn) {
  return cursorColumn > 1 ? cursorRow + 1 : cursorRow;
}

int overlayOffset(int windowOffset, int terminalRows) {
  const bool pageFits = windowOffset >= 0 && displayRows + windowOffset <= terminalRows;
  return pageFits ? windowOffset : terminalRows - displayRows;
}

}  // namespace tkrx
