#pragma once

#include <string_view>

#include "screen/display.h"
#include "screen/screen.h"

namespace tkrx {

// The "Program Halt" window in which error reports are shown, page by page.
// Its text area, the column where the next text continues and the lines shown
// since the last pause are kept for the whole run.
class HaltWindow {
 public:
  explicit HaltWindow(Screen& screen);

  // Shows a text: carriage returns are dropped, a line feed ends a line, a line
  // longer than 59 characters goes on in the next row, and after every eighth
  // line the window waits for a key. The window goes away again afterwards.
  void haltWindow(std::string_view text);
  // When text has been shown since the last answered pause, shows the window
  // once more and waits for a key.
  void haltPause();

  bool pending() const { return pending_; }

 private:
  SavedCells drawHaltWindow();
  void endLine(std::string_view line);
  void showPrompt();
  void pauseWait();
  void clearPrompt();

  Screen& screen_;
  Display& display_;
  SavedCells textArea_;
  int column_;
  int linesSincePause_ = 0;
  bool pending_ = false;
  bool pausing_ = false;
};

}  // namespace tkrx
