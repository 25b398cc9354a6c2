#pragma once

#include <optional>

#include "help/help_file_name.h"
#include "platform/breaks.h"
#include "platform/environment.h"
#include "platform/message_sink.h"
#include "platform/terminal/description.h"
#include "runtime/options.h"

namespace tkrx {

// tkrx --chart: the tickers' history drawn below the command on a terminal (the terminal's
// description given), else as text on standard output; with --svg written to that file
// instead. Never a window: the chart is text the shell keeps. Its status: 0 when drawn, 1
// when the history holds no quote of a ticker (each one said), 2 when the history cannot be
// read or the chart cannot be written.
[[nodiscard]] int runChart(const Options& options, const Environment& environment,
                           const std::optional<TerminalDescription>& terminal,
                           BreakSource& signalBreaks, const HelpSearch& helpSearch,
                           MessageSink& messages);

}  // namespace tkrx
