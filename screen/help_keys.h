#pragma once

#include "screen/error_beep.h"
#include "screen/key_code.h"

namespace tkrx {

// The keyboard and the speaker as the help viewer uses them.
class HelpKeys {
 public:
  virtual ~HelpKeys() = default;

  // The next key that means something.
  virtual KeyCode readKey() = 0;
  virtual void beep(int frequency, int hundredths) = 0;
};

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
