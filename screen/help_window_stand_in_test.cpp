// Until the window drawing lands: a stand-in for the tests, which saves the
// covered cells and writes the title where the real window puts it. Remove this
// file when screen/window.cpp is there.
#include "screen/window.h"

namespace tkrx {

SavedCells drawWindow(Display& display, int top, int left, int height, int width,
                      std::uint8_t frameAttribute, std::uint8_t, std::string_view title,
                      WindowStyle style) {
  const int extra = style == WindowStyle::shadow ? 1 : 0;
  SavedCells saved = display.saveCells(top, left, height + extra, width + extra);
  display.beginOverlay();
  const int length = static_cast<int>(title.size());
  display.writeCells(top + 1, left + (width - length + 1) / 2, length, frameAttribute,
                     foregroundOnly, title);
  return saved;
}

void restoreArea(Display& display, const SavedCells& saved) {
  display.restoreCells(saved);
  display.endOverlay();
}

}  // namespace tkrx
