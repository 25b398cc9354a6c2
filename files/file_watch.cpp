/*
 * Describes a failed read or write to the watch and passes back its answer on trying again.
 */
#include "files/file_watch.h"

#include "values/text_functions.h"

namespace tkrx {

char driveOf(std::string_view dosName) {
  const bool hasDrive =
      dosName.size() >= 2 && dosName[1] == ':' &&
      ((dosName[0] >= 'A' && dosName[0] <= 'Z') || (dosName[0] >= 'a' && dosName[0] <= 'z'));
  if (!hasDrive) {
    return 'C';
  }
  return dosName[0] >= 'a' ? static_cast<char>(dosName[0] - 'a' + 'A') : dosName[0];
}

bool retryAfter(FileWatch* watch, FileOperation operation, std::string_view dosName,
                int hostError) {
  if (watch == nullptr) {
    return false;
  }
  DeviceFailure failure;
  failure.operation = operation;
  // This is a view into dosName, not a copy, so the failure is good only while the caller's name
  // lives.
  failure.fileName = dosName.substr(0, trimmedLength(dosName));
  failure.drive = driveOf(failure.fileName);
  failure.reason = deviceReasonOf(hostError);
  return watch->retryFailed(failure);
}

}  // namespace tkrx
