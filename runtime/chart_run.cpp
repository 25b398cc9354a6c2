#include "runtime/chart_run.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/history_chart.h"
#include "app/history_source.h"
#include "app/stop_texts.h"
#include "chart/svg_chart.h"
#include "chart/text_chart.h"
#include "files/file_watch.h"
#include "files/text_file.h"
#include "platform/dos/errors.h"
#include "platform/headless_keys.h"
#include "platform/signal_numbers.h"
#include "platform/terminal/glyph_range.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/traits.h"
#include "runtime/call_waits.h"
#include "runtime/disk_watch.h"
#include "runtime/headless_breaks.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// A chart is at most this high unless --height says otherwise, and on a terminal leaves
// the command's line and the prompt's in view.
constexpr int defaultChartRows = 20;
constexpr int rowsKeptOnTheTerminal = 2;
// The width of text without a terminal when COLUMNS says none.
constexpr int defaultColumns = 80;

// Gives a handle back when it goes.
class OpenHandle {
 public:
  OpenHandle(DosFileSystem& dos, int handle) : dos_(dos), handle_(handle) {}
  ~OpenHandle() { dos_.close(handle_); }
  OpenHandle(const OpenHandle&) = delete;
  OpenHandle& operator=(const OpenHandle&) = delete;

 private:
  DosFileSystem& dos_;
  int handle_;
};

int columnsOf(const std::string& columns) {
  int value = 0;
  const auto [end, error] = std::from_chars(columns.data(), columns.data() + columns.size(), value);
  return error == std::errc() && end == columns.data() + columns.size() && value > 0
             ? value
             : defaultColumns;
}

TextChartFrame frameOf(const Options& options, const Environment& environment,
                       const std::optional<TerminalDescription>& terminal) {
  TextChartFrame frame;
  if (!terminal) {
    frame.width = columnsOf(environment.columns);
    frame.height = options.chartHeight.value_or(defaultChartRows);
    frame.glyphs = glyphRange(environment.term, utf8Locale());
    return frame;
  }
  const TerminalTraits traits = terminalTraits(environment, *terminal);
  const TerminalSize size = terminalSize();
  frame.width = size.columns;
  frame.height =
      options.chartHeight.value_or(std::min(defaultChartRows, size.rows - rowsKeptOnTheTerminal));
  frame.glyphs = glyphRange(environment.term, traits.utf8);
  frame.colour = traits.colour;
  frame.brightAsBold = traits.brightAsBold;
  return frame;
}

// The history's quotes of the tickers; nothing when it cannot be read, which is said.
std::optional<ChartHistory> readHistory(Machine& machine, const std::vector<std::string>& tickers,
                                        const QuoteFilter& days, MessageSink& messages) {
  HistorySource source(machine.dos, machine.clock.now().year);
  if (source.missing()) {
    HistoryReader nothing(std::string_view(), machine.clock.now().year);
    return readChartHistory(nothing, tickers, days, machine.screen);
  }
  if (source.failure()) {
    messages.writeLine(*source.failure());
    return std::nullopt;
  }
  ChartHistory history = readChartHistory(source.reader(), tickers, days, machine.screen);
  if (source.reader().failure() != noError) {
    messages.writeLine(fileFailureMessage(machine.dos, FileOperation::read, historyFileName));
    return std::nullopt;
  }
  return history;
}

// The SVG in the file its path names as the shell gives it (a browser's file, not a DOS
// name), made anew; false when that failed, which is said. The history and its journal are
// never taken for it.
bool writeSvg(DosFileSystem& dos, const std::string& name, std::string_view svg,
              MessageSink& messages) {
  // As the shell spells it; the DOS look at it says whether a directory on the way is missing.
  const HostPath path{name, name, dos.pathOf(name).directoryMissing};
  if (const std::optional<FileIdentity> target = dos.identityOf(path)) {
    for (const HostPath& kept :
         {dos.pathOf(historyFileName),
          dos.journalPathOf(historyFileName, journalNameOf(historyFileName))}) {
      if (dos.identityOf(kept) == target) {
        messages.writeLine(stopMessage(fileAlreadyOpen, name).str());
        return false;
      }
    }
  }
  const DosResult<int> created = dos.create(path);
  if (!created.ok()) {
    messages.writeLine(stopMessage(created.error, name).str());
    return false;
  }
  const OpenHandle handle(dos, created.value);
  if (dos.append(created.value, svg) != noError) {
    messages.writeLine(fileFailureMessage(dos, FileOperation::write, name));
    return false;
  }
  return true;
}

int chartWith(Machine& machine, const Options& options, const TextChartFrame& frame,
              MessageSink& messages) {
  // A named pipe as the history waits for its other end: Ctrl-C, SIGTERM and SIGHUP end that
  // wait, as every other.
  RunCallWaits waits(machine.screen, machine.dos, machine.files, &messages);
  // The tickers of --chart and of --ticker, each once; the filter chooses the days.
  std::vector<std::string> tickers = options.chartTickers;
  for (const std::string& ticker : options.filter.tickers) {
    if (std::ranges::find(tickers, ticker) == tickers.end()) {
      tickers.push_back(ticker);
    }
  }
  QuoteFilter days = options.filter;
  days.tickers.clear();
  const std::optional<ChartHistory> history = readHistory(machine, tickers, days, messages);
  if (!history) {
    return failedStatus;
  }
  if (history->skipped > 0) {
    messages.writeLine(skippedLinesNote(history->skipped, historyFileName));
  }
  bool allThere = true;
  for (const ChartSeries& series : history->series) {
    if (series.points.empty()) {
      messages.writeLine("no quotes of " + series.ticker + " in " + std::string(historyFileName));
      allThere = false;
    }
  }
  if (!allThere) {
    return noQuotesStatus;
  }
  if (options.svgFile) {
    return writeSvg(machine.dos, *options.svgFile, drawSvgChart(history->series, frame.height),
                    messages)
               ? quitStatus
               : failedStatus;
  }
  if (const auto failure = writeStandardOutputTo(drawTextChart(history->series, frame))) {
    // A reader that has had enough (| head) is no error: the end of a run SIGPIPE would end.
    if (failure->readerGone) {
      return signalStatusBase + brokenPipeSignal;
    }
    messages.writeLine("write error: " + failure->reason);
    return failedStatus;
  }
  return quitStatus;
}

}  // namespace

int runChart(const Options& options, const Environment& environment,
             const std::optional<TerminalDescription>& terminal, BreakSource& signalBreaks,
             const HelpSearch& helpSearch, MessageSink& messages) {
  HeadlessBreaks breaks(signalBreaks);
  HeadlessKeys keys;
  Machine machine(initVideo(Adapter::colour), nullptr, keys, nullptr, breaks, helpSearch);
  try {
    return chartWith(machine, options, frameOf(options, environment, terminal), messages);
  } catch (const ProgramExit& exit) {
    return exit.status();
  }
}

}  // namespace tkrx
