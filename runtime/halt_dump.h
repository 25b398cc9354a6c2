#pragma once

#include <string_view>

#include "platform/dos/file_services.h"

namespace tkrx {

// Appends to the diagnostic file HALT.DMP in the current directory, creating it
// when missing. A failure is not reported: the run is ending anyway.
void appendHaltDump(DosFileSystem& dos, std::string_view text);

}  // namespace tkrx
