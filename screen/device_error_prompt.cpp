/*
 * Draws a window about a failing disk over the screen, waits for R or A and puts the covered cells
 * back before returning the choice. Drawing and key matching walk the same table of choices, so a
 * choice is shown and accepted from one row. deviceFailureLine and deviceReasonText only supply
 * text and need no screen.
 */
#include "screen/device_error_prompt.h"

#include <cstdint>

#include "screen/error_beep.h"
#include "screen/window.h"

namespace tkrx {
namespace {

constexpr WindowBox windowBox{.top = 8, .left = 12, .height = 8, .width = 54};

constexpr int textColumn = 14;
constexpr int failureRow = 10;
constexpr int reasonRow = 11;
constexpr int actionRow = 12;
constexpr std::string_view actionLabel = "Action:";
// The label fills columns 14 to 20, so the answer starts right after it and, at five letters, ends
// at 25, clear of the choices at 30.
constexpr int answerColumn = 21;
constexpr int choiceColumn = 30;

constexpr std::uint8_t blinking = 0x80;

struct Choice {
  DeviceChoice choice;
  char letter;
  std::string_view text;
  std::string_view answer;
};

// Table order is screen order: the first choice stands on actionRow, the next one row below.
constexpr Choice choices[] = {
    {DeviceChoice::retry, 'R', "(R)etry  - After Correcting Error", "Retry"},
    {DeviceChoice::abort, 'A', "(A)bort  - End This Program!", "Abort"},
};

struct ReasonText {
  DeviceReason reason;
  std::string_view text;
};

// generalFailure has to stay last: deviceReasonText falls back on the last entry for a reason it
// does not find.
constexpr ReasonText reasonTexts[] = {
    {DeviceReason::writeProtected, "Write to write-protected disk"},
    {DeviceReason::notReady, "Device not ready"},
    {DeviceReason::diskFull, "Disk full"},
    {DeviceReason::locked, "Locked by another program"},
    {DeviceReason::noLock, "Disk cannot lock files"},
    {DeviceReason::generalFailure, "General failure"},
};

// The choice's text with the letter in its parentheses blinking.
void writeChoice(Display& display, int row, const Choice& choice) {
  writeWindowText(display, row, choiceColumn, choice.text);
  // Written second, over the plain text: substr(1, 1) is the letter between the parentheses.
  writeWindowText(display, row, choiceColumn + 1, choice.text.substr(1, 1),
                  messageAttribute | blinking);
}

KeyCode upperCase(KeyCode key) {
  return key >= 'a' && key <= 'z' ? static_cast<KeyCode>(key - 'a' + 'A') : key;
}

}  // namespace

std::string deviceFailureLine(const DeviceFailure& failure) {
  std::string line = "Error on disk ";
  line += failure.drive;
  line += failure.operation == FileOperation::read ? ": during read" : ": during write";
  return line;
}

std::string_view deviceReasonText(DeviceReason reason) {
  for (const ReasonText& entry : reasonTexts) {
    if (entry.reason == reason) {
      return entry.text;
    }
  }
  return reasonTexts[std::size(reasonTexts) - 1].text;
}

DeviceChoice deviceErrorPrompt(Screen& screen, const DeviceFailure& failure) {
  Display& display = screen.display();
  // Lives until the function returns, so it covers the drawing and the restoring as well as the
  // wait.
  const BreakHold hold(screen);
  // A blanked display would hide the question while the loop below waits for its answer.
  display.unblankDisplay();
  const SavedCells covered =
      drawWindow(display, windowBox, messageAttribute, messageAttribute, "", WindowStyle::shadow);
  writeWindowText(display, failureRow, textColumn, deviceFailureLine(failure));
  writeWindowText(display, reasonRow, textColumn, deviceReasonText(failure.reason));
  writeWindowText(display, actionRow, textColumn, actionLabel);
  for (std::size_t n = 0; n < std::size(choices); ++n) {
    writeChoice(display, actionRow + static_cast<int>(n), choices[n]);
  }
  // The window is complete by now and goes to the output before the first wait for a key.
  display.syncPage();

  for (;;) {
    const KeyCode key = upperCase(screen.readKey());
    for (const Choice& choice : choices) {
      if (key == static_cast<KeyCode>(choice.letter)) {
        writeWindowText(display, actionRow, answerColumn, choice.answer);
        restoreArea(display, covered);
        return choice.choice;
      }
    }
    // Reached only when no choice matched; the loop then waits for another key.
    screen.beep(errorBeepFrequency, errorBeepHundredths);
  }
}

}  // namespace tkrx
