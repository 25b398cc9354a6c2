// Screen's stop prompt, kept apart from the key waits it builds on.
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "screen/error_beep.h"
#include "screen/program_exit.h"
#include "screen/program_version.h"
#include "screen/window.h"

namespace tkrx {
namespace {

constexpr WindowBox promptBox{.top = 10, .left = 16, .height = 7, .width = 50};
// The texts are centred in the 46 columns from 18 to 63.
constexpr int textLeft = 18;
constexpr std::size_t textWidth = 46;
constexpr int textRow = 13;
constexpr int choiceRow = 15;

constexpr std::string_view titleLead = "Program Stop  ";
constexpr std::string_view title = JoinedText<titleLead, versionLabel>::text;
constexpr std::string_view choices = "Press Esc to quit program, Enter to continue";

constexpr std::array<KeyCode, 3> quitKeys{escKey, ctrlEscKey, ctrlKey('Q')};
constexpr std::array<KeyCode, 2> goOnKeys{enterKey, ctrlEnterKey};

// The text as the prompt shows it: at most 46 characters, 0x00 as blanks,
// without leading blanks or trailing blanks and control characters.
std::string promptText(std::string_view text) {
  std::string shown(text.substr(0, textWidth));
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  shown.erase(0, shown.find_first_not_of(' '));
  shown.erase(shown.find_last_not_of(" \b\t\n\r") + 1);
  return shown;
}

void writeCentred(Display& display, int row, std::string_view text) {
  const int length = static_cast<int>(text.size());
  writeWindowText(display, row, textLeft + (static_cast<int>(textWidth) - length + 1) / 2, text);
}

bool isOneOf(KeyCode key, std::span<const KeyCode> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void Screen::stopPrompt(std::string_view text) {
  breaks_.takeBreak();
  const KeyCode keptKey = lastKey_;
  const SavedCells covered = drawWindow(display_, promptBox, messageAttribute, messageAttribute,
                                        title, WindowStyle::shadow);
  writeCentred(display_, textRow, promptText(text));
  writeCentred(display_, choiceRow, choices);

  // Every way out of the prompt but going on ends the program.
  stopPromptOpen_ = true;
  for (;;) {
    const KeyCode key = waitKey();
    if (isOneOf(key, quitKeys)) {
      restoreArea(display_, covered);
      throw ProgramExit(quitStatus);
    }
    if (isOneOf(key, goOnKeys)) {
      break;
    }
    beep(errorBeepFrequency, errorBeepHundredths);
  }
  stopPromptOpen_ = false;
  restoreArea(display_, covered);
  lastKey_ = keptKey;
}

}  // namespace tkrx
