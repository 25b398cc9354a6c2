#pragma once

#include <string_view>

#include "platform/dos/errors.h"

namespace tkrx {

enum class FileOperation { read, write };

// A read or write that the disk failed.
struct DeviceFailure {
  FileOperation operation = FileOperation::write;
  // The drive letter of the file's DOS name, C when it names none.
  char drive = 'C';
  DeviceReason reason = DeviceReason::generalFailure;
  // The file's DOS name without its trailing blanks.
  std::string_view fileName;
};

// What the program does while the text files work: the user's answer to a failing disk, and
// a look at Ctrl-Break while a long line is read.
class FileWatch {
 public:
  virtual ~FileWatch() = default;

  // True to try the failed operation again. To give up, the watch ends the run by throwing.
  virtual bool retryFailed(const DeviceFailure& failure) = 0;

  // Called between the blocks of one line, so that even an endless line can be stopped.
  virtual void poll() = 0;
};

// The drive letter of a DOS name ("A:\X" is on A), C when the name has none.
char driveOf(std::string_view dosName);

// Asks the watch whether to try again an operation on the file of that DOS name (trailing
// blanks and all) that failed with the host's error; without a watch, the answer is no.
bool retryAfter(FileWatch* watch, FileOperation operation, std::string_view dosName, int hostError);

}  // namespace tkrx
