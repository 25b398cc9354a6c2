/*
 * Opens the history file and readies a reader for it, or records why there is none. A file or path
 * not found sets missing_; other errors leave a message in failure_.
 */
#include "app/history_source.h"

#include "app/stop_texts.h"
#include "files/text_file.h"

namespace tkrx {

HistorySource::HistorySource(DosFileSystem& dos, int thisYear) : dos_(dos) {
  const DosResult<int> opened = dos.open(dos.pathOf(historyFileName), OpenFor::reading);
  if (opened.error == fileNotFound || opened.error == pathNotFound) {
    missing_ = true;
    return;
  }
  if (!opened.ok()) {
    failure_ = stopMessage(opened.error, historyFileName).str();
    return;
  }
  handle_ = opened.value;
  const DosResult<FileStatus> status = dos.status(handle_);
  // Only an ordinary file or a pipe is read, as every text file is.
  if (!status.ok() || !status.value.readable) {
    // A status that succeeded has no error to show, so a file of the wrong kind is reported as
    // access denied.
    failure_ = stopMessage(status.ok() ? accessDenied : status.error, historyFileName).str();
    return;
  }
  reader_.emplace(dos, handle_, thisYear);
  const std::string journal =
      dos.journalPathOf(historyFileName, journalNameOf(historyFileName)).path;
  if (const auto torn = dos.tornAppend(handle_, journal)) {
    reader_->markUnfinished(torn->first, torn->second);
  }
}

HistorySource::~HistorySource() {
  // A failed status check leaves the file open, so it is closed here as well.
  if (handle_ >= 0) {
    dos_.close(handle_);
  }
}

}  // namespace tkrx
