#pragma once

#include <string>
#include <string_view>

#include "screen/display.h"
#include "screen/help_file.h"
#include "screen/help_keys.h"
#include "screen/key_code.h"

namespace tkrx {

// The help viewer: topics of the help file drawn over the display, links
// between them, and the display put back as it was when help is left.
class HelpViewer {
 public:
  // searchPath: the directories where the help file is looked for after the
  // current one (the environment's PATH).
  HelpViewer(Display& display, HelpKeys& keys, std::string searchPath)
      : display_(display), keys_(keys), file_(std::move(searchPath)) {}

  // Names the help file; the index of a file read before is dropped.
  void setHelpFile(std::string_view name) { file_.setHelpFile(name); }

  // Shows help for a topic in a window near the caller's place (row, column
  // and width). Returns 0 when the user has left help; the display is then as
  // it was before.
  KeyCode showHelp(int row, int column, int width, std::string_view topic);

 private:
  Display& display_;
  HelpKeys& keys_;
  HelpFile file_;
};

}  // namespace tkrx
