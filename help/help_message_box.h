#pragma once

#include <string_view>

#include "help/help_keys.h"
#include "screen/display.h"

namespace tkrx {

// The box that says why there is no help to show. It stays until a key that
// leaves help, then the cells it covered come back.
void showHelpMessage(Display& display, HelpKeys& keys, std::string_view message);

}  // namespace tkrx
