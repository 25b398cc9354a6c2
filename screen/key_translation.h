#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "screen/key_code.h"

namespace tkrx {

// The key code of a BIOS key word typed with the given shift state; noKey for
// a keystroke that means nothing.
KeyCode translateKey(KeyWord word, std::uint8_t shiftState);

}  // namespace tkrx
