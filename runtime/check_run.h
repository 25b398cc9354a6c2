#pragma once

#include <optional>
#include <string>

#include "help/help_file_name.h"
#include "platform/breaks.h"
#include "platform/message_sink.h"

namespace tkrx {

// tkrx --check: what a run would do, one line each on standard output, and the stop it would
// come to on messages, as the run says it. Status 0 when a run would convert, 1 when it would
// find no quote, 2 when it would stop. Never draws, and empties, makes and writes no file.
[[nodiscard]] int runCheck(const std::optional<std::string>& inputName, BreakSource& signalBreaks,
                           const HelpSearch& helpSearch, MessageSink& messages);

}  // namespace tkrx
