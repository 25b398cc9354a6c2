/*
 * Draws a message in a fixed box, beeps, and holds the display until a key that leaves help or
 * follows a link, then restores the cells the box covered.
 */
#include "help/help_message_box.h"

#include "screen/window.h"

namespace tkrx {
namespace {

constexpr WindowBox messageBox{.top = 9, .left = 20, .height = 3, .width = 40};

}  // namespace

void showHelpMessage(Display& display, HelpKeys& keys, std::string_view message) {
  const SavedCells covered = drawWindow(display, messageBox, messageAttribute, messageAttribute,
                                        message, WindowStyle::shadow);
  errorBeep(keys);
  for (;;) {
    display.syncPage();
    const HelpAction action = helpActionOf(keys.readKey());
    if (action == HelpAction::leave || action == HelpAction::follow) {
      break;
    }
    // Asking for another topic or pressing a function key is refused with a beep; other keys are
    // ignored silently.
    if (action == HelpAction::askedTopic || action == HelpAction::functionKey) {
      errorBeep(keys);
    }
  }
  restoreArea(display, covered);
}

}  // namespace tkrx
