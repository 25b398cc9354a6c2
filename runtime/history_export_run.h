#pragma once

#include "app/history_export.h"
#include "help/help_file_name.h"
#include "platform/breaks.h"
#include "platform/message_sink.h"

namespace tkrx {

// tkrx --export: the history on standard output, never a screen, whatever the terminal. The
// currency comes from TKRX.INI when there is one; messages go to the sink given. Its status:
// 0 when a line was exported, 1 for an empty or missing history, 2 when it cannot be read.
[[nodiscard]] int runHistoryExport(ExportFormat format, const QuoteFilter& filter,
                                   BreakSource& signalBreaks, const HelpSearch& helpSearch,
                                   MessageSink& messages);

}  // namespace tkrx
