#pragma once

#include <optional>

#include "help/help_file.h"

namespace tkrx {

struct WindowPlace {
  int top = 1;
  int left = 1;
};

// Where a topic's window goes: where the file fixes it, or worked out next to
// the caller's place (row, column and width). Nothing when the window would not
// lie wholly on the display.
std::optional<WindowPlace> placeHelpWindow(const HelpTopic& topic, int row, int column, int width);

}  // namespace tkrx
