#include "screen/screen.h"

#include <algorithm>

#include "screen/key_translation.h"

namespace tkrx {
namespace {

constexpr std::size_t helpTopicLength = 8;
// Keys are looked for once a timer tick.
constexpr int keyPollMilliseconds = 55;

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

void Screen::openScreen(const ScreenForm& form) {
  openForm_ = drawForm(display_, form);
  helpTopic_ = std::string(form.header.helpTopic.substr(0, helpTopicLength));
  lastKey_ = noKey;
}

const PlacedField* Screen::findField(std::string_view fieldName) const {
  if (!openForm_) {
    return nullptr;
  }
  const auto& fields = openForm_->fields;
  const auto found = std::find_if(fields.begin(), fields.end(),
                                  [&](const PlacedField& f) { return f.name == fieldName; });
  return found == fields.end() ? nullptr : &*found;
}

void Screen::showField(std::string_view fieldName, const TextValue& text) {
  const PlacedField* field = findField(fieldName);
  if (field == nullptr) {
    return;
  }
  std::string cells(static_cast<std::size_t>(field->width), ' ');
  const std::string_view shown = text.view().substr(0, cells.size());
  std::copy(shown.begin(), shown.end(), cells.begin());
  display_.writeCells(field->row, field->column, field->width, field->colour,
                      useAttribute | transparentZero, cells);
}

TextValue Screen::fieldText(std::string_view fieldName) const {
  const PlacedField* field = findField(fieldName);
  if (field == nullptr) {
    return {};
  }
  std::string text;
  const int lastColumn = std::min(field->column + field->width - 1, displayColumns);
  for (int column = field->column; column <= lastColumn; ++column) {
    text += static_cast<char>(display_.page().cell(field->row, column).character);
  }
  return TextValue(text);
}

KeyCode Screen::readKey() {
  for (;;) {
    while (!keys_.keyWaiting(keyPollMilliseconds)) {
    }
    const KeyWord word = keys_.readKeyWord();
    const KeyCode code = translateKey(word, keys_.shiftState());
    if (code != noKey) {
      lastKey_ = code;
      return code;
    }
  }
}

KeyCode Screen::waitKey() {
  display_.syncPage();
  for (;;) {
    const KeyCode key = readKey();
    const bool helpAsked = key == f1Key || key == shiftF1Key;
    if (!helpAsked || isBlank(helpTopic_)) {
      return key;
    }
    // The help viewer for helpTopic_ runs here: a key it returns ends the
    // wait, 0 lets the wait go on.
  }
}

}  // namespace tkrx
