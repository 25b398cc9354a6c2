#pragma once

#include <string>
#include <string_view>

#include "files/file_watch.h"
#include "screen/screen.h"

namespace tkrx {

enum class DeviceChoice { retry, abort };

// "Error on disk C: during write" and the like.
std::string deviceFailureLine(const DeviceFailure& failure);

// "Disk full" and the like.
std::string_view deviceReasonText(DeviceReason reason);

// Asks the user what to do about a failing disk: the failure and its reason in a window with
// the choices to retry and to abort, each with its letter blinking. Other keys beep. Ctrl-Break
// waits until the answer is given.
DeviceChoice deviceErrorPrompt(Screen& screen, const DeviceFailure& failure);

}  // namespace tkrx
