#pragma once

#include "screen/error_beep.h"
#include "screen/help_shower.h"
#include "screen/key_code.h"

namespace tkrx {

// The beep of a message and of a key that does nothing here.
inline void errorBeep(HelpKeys& keys) {
  keys.beep(errorBeepFrequency, errorBeepHundredths);
}

// What a key does in help.
enum class HelpAction {
  follow,
  back,
  leave,
  askedTopic,
  functionKey,
  nextLink,
  previousLink,
  firstLink,
  lastLink,
  linkUp,
  linkDown,
  linkLeft,
  linkRight,
  hotLetter,
  other,
};

HelpAction helpActionOf(KeyCode key);

}  // namespace tkrx
