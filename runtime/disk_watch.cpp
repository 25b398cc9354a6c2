/*
 * Links the file table and the screen: failed operations come in through retryFailed, and the
 * screen's waits reach the files through writeAll. The constructor registers the object with both,
 * and the destructor withdraws it.
 */
#include "runtime/disk_watch.h"

#include "screen/device_error_prompt.h"
#include "screen/program_exit.h"

namespace tkrx {

DiskWatch::DiskWatch(Screen& screen, FileTable& files, MessageSink* messageEcho)
    : screen_(screen), files_(files), messageEcho_(messageEcho) {
  files_.watchWith(this);
  screen_.writeBeforeWaits(this);
}

DiskWatch::~DiskWatch() {
  screen_.writeBeforeWaits(nullptr);
  files_.watchWith(nullptr);
}

// Returns true only when the user picks retry; the first failure not retried throws ProgramExit.
bool DiskWatch::retryFailed(const DeviceFailure& failure) {
  if (messageEcho_ != nullptr) {
    messageEcho_->writeLine(deviceFailureMessage(failure));
  }
  if (ended_) {
    return false;
  }
  if (messageEcho_ == nullptr && deviceErrorPrompt(screen_, failure) == DeviceChoice::retry) {
    return true;
  }
  // Set before the throw, so a failure while the run winds down returns false above instead of
  // prompting or throwing again.
  ended_ = true;
  throw ProgramExit(messageEcho_ != nullptr ? failedStatus : runEndedStatus);
}

void DiskWatch::poll() {
  screen_.checkBreak();
}

void DiskWatch::writeAll() {
  files_.writeAll();
}

std::string deviceFailureMessage(const DeviceFailure& failure) {
  std::string message = deviceFailureLine(failure);
  message += ": ";
  message += deviceReasonText(failure.reason);
  message += " (";
  message += failure.fileName;
  message += ")";
  return message;
}

// Reads the latest host error, so call it before another file operation can replace that.
std::string fileFailureMessage(DosFileSystem& dos, FileOperation operation,
                               std::string_view fileName) {
  DeviceFailure failure;
  failure.operation = operation;
  failure.reason = deviceReasonOf(dos.lastHostError());
  failure.fileName = fileName;
  return deviceFailureMessage(failure);
}

}  // namespace tkrx
