#pragma once

#include <string_view>

#include "platform/message_sink.h"
#include "runtime/machine.h"

namespace tkrx {

// The code of a failure of the program's own bookkeeping.
inline constexpr int internalFailure = 1000;

// Reports a fatal error: the report in the "Program Halt" window (and on the
// message echo when there is no terminal), then appended with the system
// description to HALT.DMP.
void haltRun(Machine& machine, MessageSink* messageEcho, std::string_view detail, int code);

}  // namespace tkrx
