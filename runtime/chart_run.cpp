#include "runtime/chart_run.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/history_chart.h"
#include "chart/svg_chart.h"
#include "chart/text_chart.h"
#include "files/error_table.h"
#include "files/file_watch.h"
#include "files/text_file.h"
#include "platform/dos/errors.h"
#include "platform/headless_keys.h"
#include "platform/terminal/glyph_range.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/traits.h"
#include "runtime/call_waits.h"
#include "runtime/disk_watch.h"
#include "runtime/headless_breaks.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

constexpr std::string_view historyName = "CHISTORY.TXT";

// A chart is at most this high unless --height says otherwise, and on a terminal leaves
// the command's line and the prompt's in view.
constexpr int defaultChartRows = 20;
constexpr int rowsKeptOnTheTerminal = 2;
// The width of text without a terminal when COLUMNS says none.
constexpr int defaultColumns = 80;

std::string stopMessage(DosError code, std::string_view name) {
  return "ERROR " + std::to_string(code) + " " + trimTrailing(errorText(code)).str() + " " +
         std::string(name);
}

std::string diskFailure(DosFileSystem& dos, FileOperation operation, std::string_view name) {
  DeviceFailure failure;
  failure.operation = operation;
  failure.reason = deviceReasonOf(dos.lastHostError());
  failure.fileName = name;
  return deviceFailureMessage(failure);
}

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
  DosFileSystem& dos = machine.dos;
  const DosResult<int> opened = dos.open(dos.pathOf(historyName), OpenFor::reading);
  if (opened.error == fileNotFound || opened.error == pathNotFound) {
    HistoryReader nothing(std::string_view(), machine.clock.now().year);
    return readChartHistory(nothing, tickers, days, machine.screen);
  }
  if (!opened.ok()) {
    messages.writeLine(stopMessage(opened.error, historyName));
    return std::nullopt;
  }
  const OpenHandle handle(dos, opened.value);
  const DosResult<FileStatus> status = dos.status(opened.value);
  // Only an ordinary file or a pipe is read, as every text file is.
  if (!status.ok() || !status.value.readable) {
    messages.writeLine(stopMessage(status.ok() ? accessDenied : status.error, historyName));
    return std::nullopt;
  }
  HistoryReader reader(dos, opened.value, machine.clock.now().year);
  // The bytes a killed write left, until the next conversion cuts them back, are no quotes.
  if (const auto torn = dos.tornAppend(opened.value, dos.pathOf(journalNameOf(historyName)).path)) {
    reader.markUnfinished(torn->first, torn->second);
  }
  ChartHistory history = readChartHistory(reader, tickers, days, machine.screen);
  if (reader.failure() != noError) {
    messages.writeLine(diskFailure(dos, FileOperation::read, historyName));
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
    for (const std::string& kept : {std::string(historyName), journalNameOf(historyName)}) {
      if (dos.identityOf(dos.pathOf(kept)) == target) {
        messages.writeLine(stopMessage(fileAlreadyOpen, name));
        return false;
      }
    }
  }
  const DosResult<int> created = dos.create(path);
  if (!created.ok()) {
    messages.writeLine(stopMessage(created.error, name));
    return false;
  }
  const OpenHandle handle(dos, created.value);
  if (dos.append(created.value, svg) != noError) {
    messages.writeLine(diskFailure(dos, FileOperation::write, name));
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
    messages.writeLine(std::to_string(history->skipped) + " lines of CHISTORY.TXT skipped");
  }
  bool allThere = true;
  for (const ChartSeries& series : history->series) {
    if (series.points.empty()) {
      messages.writeLine("no quotes of " + series.ticker + " in CHISTORY.TXT");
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
  if (const auto reason = writeStandardOutput(drawTextChart(history->series, frame))) {
    messages.writeLine("write error: " + *reason);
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
