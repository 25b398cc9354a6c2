#include "screen/screen.h"

#include <algorithm>
#include <array>

#include "screen/key_translation.h"
#include "screen/program_exit.h"

namespace tkrx {
namespace {

constexpr std::size_t helpTopicLength = 8;
// Keys are looked for once a timer tick.
constexpr int keyPollMilliseconds = 55;
// About ten minutes without a key blank the display.
constexpr std::uint32_t blankTimeout = 10920;
// The BIOS keyboard buffer holds no more keys than this; a keyboard that types
// without end (a headless run) is not drained for ever.
constexpr int typeAheadLimit = 15;
// Below this frequency a beep only waits.
constexpr int lowestTone = 100;

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

void Screen::openScreen(const ScreenForm& form) {
  lastField_ = nullptr;
  openForm_ = drawForm(display_, form);
  helpTopic_ = std::string(form.header.helpTopic.substr(0, helpTopicLength));
  lastKey_ = noKey;
}

const PlacedField* Screen::findField(std::string_view fieldName) const {
  if (!openForm_) {
    return nullptr;
  }
  // Asked again by the name it was found by, nearly always the very same text.
  if (lastFieldByItsName(fieldName) != nullptr ||
      (lastField_ != nullptr && lastField_->name == fieldName)) {
    return lastField_;
  }
  const auto& fields = openForm_->fields;
  const auto found = std::find_if(fields.begin(), fields.end(),
                                  [&](const PlacedField& f) { return f.name == fieldName; });
  if (found == fields.end()) {
    return nullptr;
  }
  lastField_ = &*found;
  return lastField_;
}

void Screen::showField(std::string_view fieldName, std::string_view text) {
  writeField(fieldName, text, FieldWrite::atOnce);
}

void Screen::writeField(std::string_view fieldName, std::string_view text, FieldWrite when) {
  const PlacedField* field = findField(fieldName);
  if (field == nullptr) {
    return;
  }
  // A field never runs past the end of its row.
  std::array<char, displayColumns> cells;
  const std::size_t width = std::min(static_cast<std::size_t>(field->width), cells.size());
  std::string_view source = text.substr(0, width);
  // A text as wide as the field, as a record is, is written as it stands; a shorter one is
  // padded with blanks first.
  if (source.size() < width) {
    std::fill(std::copy(source.begin(), source.end(), cells.begin()), cells.begin() + width, ' ');
    source = std::string_view(cells.data(), width);
  }
  if (when == FieldWrite::held) {
    display_.writeCellsHeld(field->row, field->column, field->width, field->colour, fieldWriteFlags,
                            source);
  } else {
    display_.writeCells(field->row, field->column, field->width, field->colour, fieldWriteFlags,
                        source);
  }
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

std::uint32_t Screen::ticksSince(std::uint32_t start) const {
  return (clock_.ticks() + ticksPerDay - start) % ticksPerDay;
}

KeyCode Screen::readKey() {
  if (pendingWrites_ != nullptr) {
    pendingWrites_->writeAll();
  }
  idleSince_ = clock_.ticks();
  for (;;) {
    while (!keys_.keyWaiting(keyPollMilliseconds)) {
      if (display_.state().displayOn && ticksSince(idleSince_) >= blankTimeout) {
        display_.blankDisplay();
      }
      checkBreak();
    }
    const KeyWord word = keys_.readKeyWord();
    idleSince_ = clock_.ticks();
    // The key that lights the display again is not an answer.
    if (!display_.state().displayOn) {
      display_.unblankDisplay();
      continue;
    }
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
    if (!helpAsked || help_ == nullptr || isBlank(helpTopic_)) {
      return key;
    }
    // Ctrl-Break waits until help is left; then the wait goes on.
    BreakHold hold(*this);
    help_->showHelp(helpKeys_, 1, 1, 0, helpTopic_);
  }
}

void Screen::dropTypedAhead() {
  for (int dropped = 0; dropped < typeAheadLimit && keys_.keyWaiting(0); ++dropped) {
    keys_.readKeyWord();
  }
}

void Screen::answerSignals() {
  // SIGTERM or SIGHUP: the run ends in order, wherever it is, help and prompts too.
  if (const int signal = breaks_.takeEndRequest(); signal != 0) {
    throw ProgramExit(signalStatusBase + signal);
  }
  // A suspension, a resumption or a resize: the display catches up at once.
  if (breaks_.terminalChanged()) {
    display_.syncPage();
  }
  if (breakHolds_ > 0 || !breaks_.takeBreak()) {
    return;
  }
  if (stopPromptOpen_) {
    throw ProgramExit(quitStatus);
  }
  display_.unblankDisplay();
  stopPrompt("Ctrl-Break");
}

void Screen::beep(int frequency, int hundredths) {
  if (speaker_ == nullptr) {
    return;
  }
  if (frequency >= lowestTone) {
    speaker_->ring();
  }
  const std::uint32_t length = static_cast<std::uint32_t>(hundredths) * 10 / 55;
  const std::uint32_t start = clock_.ticks();
  while (ticksSince(start) < length) {
    clock_.pause();
  }
}

}  // namespace tkrx
