#pragma once

#include "platform/message_sink.h"

namespace tkrx {

// tkrx --init: a starter TKRX.INI in the current directory, never over one that is there.
// Says what it did on messages; status 0 when written, 2 when not.
[[nodiscard]] int runInit(MessageSink& messages);

}  // namespace tkrx
