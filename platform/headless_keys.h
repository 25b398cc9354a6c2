#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace tkrx {

// The keyboard of a headless run: no key can come, so every wait ends at once as if Esc had
// been pressed.
class HeadlessKeys final : public KeySource {
 public:
  bool keyWaiting(int milliseconds) override;
  KeyWord readKeyWord() override;
  std::uint8_t shiftState() override;
};

}  // namespace tkrx
