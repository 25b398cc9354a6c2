#include "app/conversion.h"

#include <string>

#include "app/stop_texts.h"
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

void Conversion::stopWithMessage(const FixedText& name, std::string_view hint, DosError code,
                                 std::string_view note) {
  stopped_ = true;
  const TextValue message = stopMessage(code, name.view());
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
