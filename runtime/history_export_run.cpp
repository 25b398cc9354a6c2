/*
 * Writes the quote history to standard output in the chosen format and turns the outcome into an
 * exit status. runHistoryExport builds a Machine without video output and catches the ProgramExit
 * by which an interrupt or a disk failure ends the work. exportWith reads the settings, the
 * currency and, where needed, the ticker map before it opens the history, so a bad setting stops
 * the export before a line is written. The lines gather in StandardOutputLines and leave in
 * blocks, the last one by an explicit flush.
 */
#include "runtime/history_export_run.h"

#include <optional>
#include <string>

#include "app/history_source.h"
#include "app/settings.h"
#include "app/stop_texts.h"
#include "app/ticker_map_file.h"
#include "files/file_watch.h"
#include "files/history_reader.h"
#include "platform/dos/errors.h"
#include "platform/headless_keys.h"
#include "platform/message_sink.h"
#include "platform/signal_numbers.h"
#include "runtime/call_waits.h"
#include "runtime/disk_watch.h"
#include "runtime/headless_breaks.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// Standard output in blocks of whole lines; after a failed write the rest is not tried.
class StandardOutputLines final : public ExportSink {
 public:
  StandardOutputLines() = default;
  // A copy would hold the same pending lines and could write them a second time.
  StandardOutputLines(const StandardOutputLines&) = delete;
  StandardOutputLines& operator=(const StandardOutputLines&) = delete;

  bool writeLine(std::string_view line) override {
    pending_ += line;
    pending_ += '\n';
    // Tested only after a whole line has been added, so a block ends at a line end and can be
    // somewhat longer than 64 KiB.
    if (pending_.size() >= blockSize) {
      flush();
    }
    return !failure_;
  }
  void flush() {
    if (!failure_) {
      failure_ = writeStandardOutputTo(pending_);
    }
    // Cleared after a failure as well, so that lines which can no longer be written do not pile up
    // in memory.
    pending_.clear();
  }
  // How a write failed: the export is then lost, as coreutils treat it, or ended by its reader.
  const std::optional<StandardOutputFailure>& failure() const { return failure_; }

 private:
  static constexpr std::size_t blockSize = 64 * 1024;
  std::string pending_;
  std::optional<StandardOutputFailure> failure_;
};

int exportWith(Machine& machine, ExportFormat format, const QuoteFilter& filter,
               MessageSink& messages) {
  // A named pipe as TKRX.INI or the history waits for its other end: Ctrl-C, SIGTERM and SIGHUP
  // end that wait, as every other.
  RunCallWaits waits(machine.screen, machine.dos, machine.files, &messages);
  DiskWatch watch(machine.screen, machine.files, &messages);
  Settings settings;
  const FixedText settingsName(8, "TKRX.INI");
  TextFile settingsFile(machine.files, settingsName, 80);
  readSettings(settings, settingsFile, machine.screen);
  OutputForms forms;
  // This runs for every format, so a bad setting found here stops a CSV export too.
  if (const std::optional<BadSetting> bad = readCurrency(settings, forms)) {
    messages.writeLine(stopMessage(invalidData, bad->line).str());
    messages.writeLine(bad->hint);
    return failedStatus;
  }
  // Only these two formats write commodity names that the map can change; for the others the map
  // file is not read, and a fault in it does not matter.
  const bool priced = format == ExportFormat::ledger || format == ExportFormat::beancount;
  if (priced && tickerMapNamed(settings.tickerMap)) {
    const PriceFormat priceFormat =
        format == ExportFormat::ledger ? PriceFormat::ledger : PriceFormat::beancount;
    if (const std::optional<MapStop> stop =
            readTickerMap(machine.files, settings.tickerMap, priceFormat, forms.currency,
                          forms.tickers, machine.screen)) {
      messages.writeLine(stopMessage(stop->code, stop->name).str());
      messages.writeLine(stop->hint);
      return failedStatus;
    }
  }

  HistorySource source(machine.dos, machine.clock.now().year);
  // Asked before failure(), because a missing history is no error: it gives status 1, not 2.
  if (source.missing()) {
    messages.writeLine(noHistoryNote(historyFileName));
    return noQuotesStatus;
  }
  if (source.failure()) {
    messages.writeLine(*source.failure());
    return failedStatus;
  }
  HistoryReader& history = source.reader();
  StandardOutputLines output;
  const ExportCount count = exportHistory(history, format, forms, filter, output, machine.screen);
  // Checked before the last flush: after a read error the lines still pending are dropped, while
  // blocks written earlier stay written.
  if (history.failure() != noError) {
    messages.writeLine(fileFailureMessage(machine.dos, FileOperation::read, historyFileName));
    return failedStatus;
  }
  output.flush();
  // This must come before the general test below, which would report a departed reader as a write
  // error. The status is 141.
  if (output.failure() && output.failure()->readerGone) {
    // A reader that has had enough (| head) is no error: the end of a run SIGPIPE would end.
    return signalStatusBase + brokenPipeSignal;
  }
  if (output.failure()) {
    messages.writeLine("write error: " + output.failure()->reason);
    return failedStatus;
  }
  if (count.skipped > 0) {
    messages.writeLine(skippedLinesNote(count.skipped, historyFileName));
  }
  // Skipped lines do not change the status: one exported line is enough for 0, and a filter that
  // matches nothing gives 1.
  return count.exported > 0 ? quitStatus : noQuotesStatus;
}

}  // namespace

int runHistoryExport(ExportFormat format, const QuoteFilter& filter, BreakSource& signalBreaks,
                     const HelpSearch& helpSearch, MessageSink& messages) {
  // The breaks and keys are declared before the machine, which takes them by reference, so they
  // are destroyed after it.
  HeadlessBreaks breaks(signalBreaks);
  HeadlessKeys keys;
  Machine machine(initVideo(Adapter::colour), nullptr, keys, nullptr, breaks, helpSearch);
  try {
    return exportWith(machine, format, filter, messages);
  } catch (const ProgramExit& exit) {
    return exit.status();
  }
}

}  // namespace tkrx
