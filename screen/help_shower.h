#pragma once

#include <string_view>

#include "screen/key_code.h"

namespace tkrx {

// The keyboard and the speaker as help uses them: the screen's own waits.
class HelpKeys {
 public:
  virtual ~HelpKeys() = default;

  // The next key that means something.
  virtual KeyCode readKey() = 0;
  virtual void beep(int frequency, int hundredths) = 0;
};

// The help that F1 at a wait opens. The screen only asks for it; the help
// layer shows it.
class HelpShower {
 public:
  virtual ~HelpShower() = default;

  // Names the help file whose topics are shown.
  virtual void setHelpFile(std::string_view name) = 0;

  // Shows help for a topic in a window near the caller's place (row, column
  // and width), reading keys until the user leaves help; the display is then
  // as it was before.
  virtual void showHelp(HelpKeys& keys, int row, int column, int width, std::string_view topic) = 0;
};

}  // namespace tkrx
