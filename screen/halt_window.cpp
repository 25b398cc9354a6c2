/*
 * Shows report text in a window that is on the display only during a call. Both public calls draw
 * the window, put the kept text area back into it and finally restore the cells it covered;
 * haltWindow adds text on the bottom row and scrolls, haltPause only waits for a key. Between
 * calls textArea_ and column_ carry the text on, while linesSincePause_ and pending_ decide when a
 * pause is due.
 */
#include "screen/halt_window.h"

#include <string>

#include "screen/window.h"

namespace tkrx {
namespace {

constexpr WindowBox windowBox{.top = 8, .left = 10, .height = 12, .width = 63};
constexpr std::string_view title = "Program Halt";

// The text area: rows 10 to 17, columns 12 to 70; text is written on its last row.
constexpr int areaTop = 10;
constexpr int areaLeft = 12;
constexpr int areaRows = 8;
constexpr int areaColumns = 59;
constexpr int areaBottom = areaTop + areaRows - 1;
constexpr int areaRight = areaLeft + areaColumns - 1;

constexpr int linesPerPause = 8;
constexpr int promptRow = 18;
constexpr int promptColumn = 29;
constexpr std::string_view prompt = "Press any key to continue";

}  // namespace

HaltWindow::HaltWindow(Screen& screen)
    : screen_(screen), display_(screen.display()), column_(areaLeft) {
  textArea_.top = areaTop;
  textArea_.left = areaLeft;
  textArea_.rows = areaRows;
  textArea_.columns = areaColumns;
  // Blank cells to start with, since drawHaltWindow restores the area before any text has been
  // saved.
  textArea_.cells.assign(static_cast<std::size_t>(areaRows) * areaColumns,
                         {Cell{' ', display_.mapColour(messageAttribute)}, true});
}

SavedCells HaltWindow::drawHaltWindow() {
  SavedCells covered = drawWindow(display_, windowBox, messageAttribute, messageAttribute, title,
                                  WindowStyle::shadow);
  display_.restoreCells(textArea_);
  return covered;
}

void HaltWindow::haltWindow(std::string_view text) {
  const SavedCells covered = drawHaltWindow();
  std::string line;
  for (const char character : text) {
    if (character == '\r') {
      continue;
    }
    // A full row is ended only when a further character arrives: from column 12 the 59th fits in
    // column 70 and the 60th starts a new row, so a line feed right after 59 characters adds no
    // empty row.
    if (character != '\n' && column_ + static_cast<int>(line.size()) <= areaRight) {
      line += character;
      continue;
    }
    endLine(line);
    line.clear();
    if (character != '\n') {
      line += character;
    }
  }
  // The rest stays open: the next text goes on in the same row.
  writeWindowText(display_, areaBottom, column_, line);
  column_ += static_cast<int>(line.size());
  // Set after the loop, because a pause inside it clears the flag although more lines may follow.
  if (!text.empty()) {
    pending_ = true;
  }
  // Must come before restoreArea, which puts the covered cells back over the text.
  textArea_ = display_.saveCells(areaTop, areaLeft, areaRows, areaColumns);
  restoreArea(display_, covered);
}

void HaltWindow::endLine(std::string_view line) {
  writeWindowText(display_, areaBottom, column_, line);
  // The pause comes before the scroll, while the first of the eight lines is still in row 10.
  // pauseWait sets the count back to zero.
  if (++linesSincePause_ == linesPerPause) {
    showPrompt();
    pauseWait();
    clearPrompt();
  }
  // Scroll the area up by a row: the lower seven rows move up, the last is cleared.
  SavedCells lower = display_.saveCells(areaTop + 1, areaLeft, areaRows - 1, areaColumns);
  lower.top = areaTop;
  display_.restoreCells(lower);
  display_.clearWindow(areaBottom, areaLeft, areaBottom, areaRight,
                       display_.mapColour(messageAttribute));
  column_ = areaLeft;
}

void HaltWindow::haltPause() {
  if (!pending_ || pausing_) {
    return;
  }
  // Makes a nested call during the wait return at once.
  pausing_ = true;
  const SavedCells covered = drawHaltWindow();
  showPrompt();
  pauseWait();
  clearPrompt();
  textArea_ = display_.saveCells(areaTop, areaLeft, areaRows, areaColumns);
  restoreArea(display_, covered);
  pausing_ = false;
}

void HaltWindow::showPrompt() {
  // Row 18 lies below the text area, so the prompt neither scrolls nor gets into textArea_.
  writeWindowText(display_, promptRow, promptColumn, prompt);
}

// Keys typed before the report was seen do not answer it, and Ctrl-Break
// does not interrupt it.
void HaltWindow::pauseWait() {
  const BreakHold hold(screen_);
  screen_.dropTypedAhead();
  screen_.waitKey();
  pending_ = false;
  linesSincePause_ = 0;
}

void HaltWindow::clearPrompt() {
  const int end = promptColumn + static_cast<int>(prompt.size()) - 1;
  display_.clearWindow(promptRow, promptColumn, promptRow, end,
                       display_.mapColour(messageAttribute));
}

}  // namespace tkrx
