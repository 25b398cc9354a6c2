#include "app/conversion.h"

#include <string>

#include "files/error_table.h"
#include "platform/current_directory.h"
#include "screen/main_screen.h"
#include "screen/screen.h"
#include "values/conversions.h"
#include "values/text_functions.h"

namespace tkrx {

// How the run stops: the error, the file names and the hint on the main screen, the same
// written out when there is no terminal, and the wait for a key.

void Conversion::showNames() {
  screen_.showField(InputFileField, textOf(settings_.inputName));
  screen_.showField(Output1Field, textOf(settings_.output1Name));
  screen_.showField(Output2Field, textOf(settings_.output2Name));
  screen_.showField(Output3Field, textOf(settings_.output3Name));
}

std::string Conversion::settingsNote(std::string_view purpose) const {
  const std::string settings = trimTrailing(settingsName_).str();
  if (!settingsFound_) {
    return "no " + settings + " in " + currentDirectory() + ": " + std::string(purpose);
  }
  return "no quote file named in " + currentDirectory() + "/" + settings +
         ": a line INPUT FILE=NAME names it";
}

void Conversion::stopWithMessage(const FixedText& name, std::string_view hint, DosError code,
                                 std::string_view note) {
  stopped_ = true;
  const TextValue blank(" ");
  const TextValue message =
      concatText(TextValue("ERROR "), code, blank, errorText(code), blank, name);
  screen_.showField(MessageLine, message);
  showNames();
  screen_.showField(HintLine, TextValue(hint));
  waitForAnswer(trimTrailing(message), TextValue(hint), note);
}

void Conversion::waitForAnswer(const TextValue& message, const TextValue& hint,
                               std::string_view note) {
  if (messageEcho_ != nullptr) {
    messageEcho_->writeLine(message.view());
    if (!hint.empty()) {
      messageEcho_->writeLine(hint.view());
    }
  }
  if (!note.empty()) {
    sayNote(note);
  }
  screen_.waitKey();
}

void Conversion::sayNote(std::string_view note) {
  if (messageEcho_ != nullptr) {
    messageEcho_->writeLine(note);
  }
  notes_.emplace_back(note);
}

}  // namespace tkrx
