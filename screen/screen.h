#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/breaks.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "screen/display.h"
#include "screen/form_drawing.h"
#include "screen/help_shower.h"
#include "screen/key_code.h"
#include "screen/pending_writes.h"
#include "screen/screen_form.h"
#include "values/text_value.h"

namespace tkrx {

// The open form, its fields, the keyboard with its waits, Ctrl-Break and the speaker.
class Screen {
 public:
  // Without a speaker (no terminal) a beep is silent and does not wait.
  // Without help F1 is a key like any other.
  Screen(Display& display, KeySource& keys, const Clock& clock, Speaker* speaker,
         BreakSource& breaks, HelpShower* help = nullptr)
      : display_(display),
        keys_(keys),
        clock_(clock),
        speaker_(speaker),
        breaks_(breaks),
        help_(help),
        helpKeys_(*this) {}

  // Names the help file that F1 shows topics of.
  void setHelpFile(std::string_view name) {
    if (help_ != nullptr) {
      help_->setHelpFile(name);
    }
  }

  Display& display() { return display_; }

  // What is written out before every wait for a key, so that what the display says is on disk.
  void writeBeforeWaits(PendingWrites* writes) { pendingWrites_ = writes; }

  // Draws a form and makes it the open one; its help topic becomes current and
  // lastKey goes back to 0. Throws std::bad_alloc when the cells the window
  // covers cannot be saved; nothing is drawn then.
  void openScreen(const ScreenForm& form);

  // Writes a text into a field of the open form, padded with blanks or cut to
  // the field's width; a 0x00 byte leaves its cell alone. Nothing happens when
  // no form is open or it has no such field.
  void showField(std::string_view fieldName, std::string_view text);
  void showField(std::string_view fieldName, const TextValue& text) {
    showField(fieldName, text.view());
  }
  // The same for a field shown again and again (the fast path; showField is its plain twin): the
  // display may hold it back a little (see Display::writeCellsHeld), but it goes in before
  // anything else is drawn or read and before every wait.
  void showFieldHeld(std::string_view fieldName, std::string_view text) {
    // Nearly always the field last written, by the very name it was found by, and a text as
    // wide as it, as a record is.
    const PlacedField* field = lastFieldByItsName(fieldName);
    if (field != nullptr && text.size() == static_cast<std::size_t>(field->width) &&
        field->width <= displayColumns) {
      display_.writeCellsHeld(field->row, field->column, field->width, field->colour,
                              fieldWriteFlags, text);
      return;
    }
    writeField(fieldName, text, FieldWrite::held);
  }
  // The characters the display shows in a field's cells.
  TextValue fieldText(std::string_view fieldName) const;

  // The next key that means something. While none comes, the display is
  // blanked after the blank timeout and Ctrl-Break is looked at.
  KeyCode readKey();
  // The program's wait for one key, with F1 for help.
  KeyCode waitKey();
  KeyCode lastKey() const { return lastKey_; }
  // Throws away the keys typed ahead of a wait.
  void dropTypedAhead();

  // After a Ctrl-Break, the stop prompt; returns when the user goes on. Also
  // brings the display up to date after a suspension or a resize, and throws
  // ProgramExit(signalStatusBase + n) when signal n asked the run to end.
  void checkBreak() {
    // Nearly every poll: nothing came, seen inline (the fast path, bench/README.md, "The last
    // round"); the slow path looks at each signal.
    if (!breaks_.quiet()) {
      answerSignals();
    }
  }
  // Asks whether to quit or go on. Returns to go on, with the display and
  // lastKey as they were; throws ProgramExit(0) to quit.
  void stopPrompt(std::string_view text);

  // Sounds the speaker, and waits for the tone's length.
  void beep(int frequency, int hundredths);

  std::string_view helpTopic() const { return helpTopic_; }

 private:
  friend class BreakHold;

  // checkBreak's work once a signal is waiting.
  void answerSignals();

  // Help reads keys and beeps through the screen's waits.
  class HelpKeysOfScreen final : public HelpKeys {
   public:
    explicit HelpKeysOfScreen(Screen& screen) : screen_(screen) {}
    KeyCode readKey() override { return screen_.readKey(); }
    void beep(int frequency, int hundredths) override { screen_.beep(frequency, hundredths); }

   private:
    Screen& screen_;
  };

  static constexpr WriteFlags fieldWriteFlags = useAttribute | transparentZero;
  const PlacedField* findField(std::string_view fieldName) const;
  // The field last found, when asked for by the very name it was found by: no comparing.
  const PlacedField* lastFieldByItsName(std::string_view fieldName) const {
    return lastField_ != nullptr && lastField_->name.data() == fieldName.data() &&
                   lastField_->name.size() == fieldName.size()
               ? lastField_
               : nullptr;
  }
  enum class FieldWrite { atOnce, held };
  void writeField(std::string_view fieldName, std::string_view text, FieldWrite when);
  std::uint32_t ticksSince(std::uint32_t start) const;

  Display& display_;
  KeySource& keys_;
  const Clock& clock_;
  Speaker* speaker_;
  BreakSource& breaks_;
  HelpShower* help_;
  PendingWrites* pendingWrites_ = nullptr;
  HelpKeysOfScreen helpKeys_;
  std::optional<OpenForm> openForm_;
  // The field found last: a field is mostly shown many times in a row.
  mutable const PlacedField* lastField_ = nullptr;
  std::string helpTopic_;
  KeyCode lastKey_ = noKey;
  // The last key or the start of the wait; a key read at the stop prompt
  // counts for the wait that the prompt interrupted.
  std::uint32_t idleSince_ = 0;
  int breakHolds_ = 0;
  bool stopPromptOpen_ = false;
};

// While one lives (the help viewer, the halt window's pause), Ctrl-Break is not
// acted on; one pressed meanwhile waits for the first check after it.
class BreakHold {
 public:
  explicit BreakHold(Screen& screen) : screen_(screen) { ++screen_.breakHolds_; }
  ~BreakHold() { --screen_.breakHolds_; }
  BreakHold(const BreakHold&) = delete;
  BreakHold& operator=(const BreakHold&) = delete;

 private:
  Screen& screen_;
};

}  // namespace tkrx
