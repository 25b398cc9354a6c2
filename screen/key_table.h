#pragma once

#include <span>

#include "platform/keys.h"
#include "screen/key_code.h"

namespace tkrx {

struct KeyTableEntry {
  KeyWord word;
  KeyCode code;
};

// The BIOS key words that have a code of their own (0 for keys without a
// meaning), sorted by word for bisection.
std::span<const KeyTableEntry> keyTable();

}  // namespace tkrx
