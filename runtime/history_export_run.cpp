#include "runtime/history_export_run.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "app/settings.h"
#include "files/error_table.h"
#include "files/file_watch.h"
#include "files/history_reader.h"
#include "platform/dos/errors.h"
#include "platform/headless_keys.h"
#include "runtime/call_waits.h"
#include "runtime/disk_watch.h"
#include "runtime/headless_breaks.h"
#include "runtime/machine.h"
#include "screen/program_exit.h"
#include "screen/video_init.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// The codes of a history that is not there: nothing to export.
constexpr DosError missingCodes[] = {fileNotFound, pathNotFound};

constexpr std::string_view historyName = "CHISTORY.TXT";
constexpr std::string_view journalName = "CHISTORY.JNL";

// Standard output in blocks of whole lines; after a failed write the rest is not tried.
class StandardOutputLines final : public ExportSink {
 public:
  StandardOutputLines() = default;
  StandardOutputLines(const StandardOutputLines&) = delete;
  StandardOutputLines& operator=(const StandardOutputLines&) = delete;

  bool writeLine(std::string_view line) override {
    pending_ += line;
    pending_ += '\n';
    if (pending_.size() >= blockSize) {
      flush();
    }
    return !failure_;
  }
  void flush() {
    if (!failure_) {
      failure_ = writeStandardOutput(pending_);
    }
    pending_.clear();
  }
  // The host's reason when a write failed: the export is then lost, as coreutils treat it.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  static constexpr std::size_t blockSize = 64 * 1024;
  std::string pending_;
  std::optional<std::string> failure_;
};

bool isMissing(DosError code) {
  return std::ranges::find(missingCodes, code) != std::end(missingCodes);
}

std::string stopMessage(DosError code, std::string_view name) {
  return "ERROR " + std::to_string(code) + " " + trimTrailing(errorText(code)).str() + " " +
         std::string(name);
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
  if (const std::optional<BadSetting> bad = readCurrency(settings, forms)) {
    messages.writeLine(stopMessage(invalidData, bad->line));
    messages.writeLine(bad->hint);
    return failedStatus;
  }

  DosFileSystem& dos = machine.dos;
  const DosResult<int> opened = dos.open(dos.pathOf(historyName), OpenFor::reading);
  if (isMissing(opened.error)) {
    return noQuotesStatus;
  }
  if (!opened.ok()) {
    messages.writeLine(stopMessage(opened.error, historyName));
    return failedStatus;
  }
  const OpenHandle handle(dos, opened.value);
  const DosResult<FileStatus> status = dos.status(opened.value);
  // Only an ordinary file or a pipe is read, as every text file is.
  if (!status.ok() || !status.value.readable) {
    messages.writeLine(stopMessage(status.ok() ? accessDenied : status.error, historyName));
    return failedStatus;
  }
  HistoryReader history(dos, opened.value, machine.clock.now().year);
  // The bytes a killed write left, until the next conversion cuts them back, are no quotes.
  if (const auto torn = dos.tornAppend(opened.value, dos.pathOf(journalName).path)) {
    history.markUnfinished(torn->first, torn->second);
  }
  StandardOutputLines output;
  const ExportCount count = exportHistory(history, format, forms, filter, output, machine.screen);
  if (history.failure() != noError) {
    DeviceFailure failure;
    failure.operation = FileOperation::read;
    failure.reason = deviceReasonOf(dos.lastHostError());
    failure.fileName = historyName;
    messages.writeLine(deviceFailureMessage(failure));
    return failedStatus;
  }
  output.flush();
  if (output.failure()) {
    messages.writeLine("write error: " + *output.failure());
    return failedStatus;
  }
  if (count.skipped > 0) {
    messages.writeLine(std::to_string(count.skipped) + " lines of CHISTORY.TXT skipped");
  }
  return count.exported > 0 ? quitStatus : noQuotesStatus;
}

}  // namespace

int runHistoryExport(ExportFormat format, const QuoteFilter& filter, BreakSource& signalBreaks,
                     const HelpSearch& helpSearch, MessageSink& messages) {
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
