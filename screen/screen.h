#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "screen/display.h"
#include "screen/form_drawing.h"
#include "screen/key_code.h"
#include "screen/screen_form.h"
#include "values/text_value.h"

namespace tkrx {

// The open form, its fields and the one-key waits on it.
class Screen {
 public:
  Screen(Display& display, KeySource& keys) : display_(display), keys_(keys) {}

  // Draws a form and makes it the open one; its help topic becomes current and
  // lastKey goes back to 0. Throws std::bad_alloc when the cells the window
  // covers cannot be saved; nothing is drawn then.
  void openScreen(const ScreenForm& form);

  // Writes a text into a field of the open form, padded with blanks or cut to
  // the field's width; a 0x00 byte leaves its cell alone. Nothing happens when
  // no form is open or it has no such field.
  void showField(std::string_view fieldName, const TextValue& text);
  // The characters the display shows in a field's cells.
  TextValue fieldText(std::string_view fieldName) const;

  // The next key that means something.
  KeyCode readKey();
  // The program's wait for one key, with F1 for help.
  KeyCode waitKey();
  KeyCode lastKey() const { return lastKey_; }

  std::string_view helpTopic() const { return helpTopic_; }

 private:
  const PlacedField* findField(std::string_view fieldName) const;

  Display& display_;
  KeySource& keys_;
  std::optional<OpenForm> openForm_;
  std::string helpTopic_;
  KeyCode lastKey_ = noKey;
};

}  // namespace tkrx
