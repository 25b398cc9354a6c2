#pragma once

#include <string>
#include <string_view>

#include "files/file_table.h"
#include "files/file_watch.h"
#include "platform/dos/file_services.h"
#include "platform/message_sink.h"
#include "screen/pending_writes.h"
#include "screen/screen.h"

namespace tkrx {

// The run's answer to a failing disk and the writes before every wait. On a terminal the
// user chooses at the device-error prompt; without one (a message echo is given) the
// failure is reported there and the run ends as if aborted. Ending throws ProgramExit. Once
// the run is ended so, a later failure (of the last writes) is reported headless and asked
// about on no terminal: it is given up.
class DiskWatch final : public FileWatch, public PendingWrites {
 public:
  DiskWatch(Screen& screen, FileTable& files, MessageSink* messageEcho);
  ~DiskWatch() override;
  DiskWatch(const DiskWatch&) = delete;
  DiskWatch& operator=(const DiskWatch&) = delete;

  bool retryFailed(const DeviceFailure& failure) override;
  void poll() override;
  void writeAll() override;

  // Whether a failure ended the run: later failures are then told, never asked.
  bool endedTheRun() const { return ended_; }

 private:
  Screen& screen_;
  FileTable& files_;
  MessageSink* messageEcho_;
  bool ended_ = false;
};

// The headless report of a failure: "Error on disk C: during write: Disk full (NAME)".
std::string deviceFailureMessage(const DeviceFailure& failure);
// The same of the operation on the file that failed last, by the file system's latest host
// error.
std::string fileFailureMessage(DosFileSystem& dos, FileOperation operation,
                               std::string_view fileName);

}  // namespace tkrx
