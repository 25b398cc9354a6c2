#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "files/line_order.h"
#include "platform/dos/file_services.h"

namespace tkrx {

// The last lines of a file of size bytes, without their line ends, read back from its end up to
// the first line whose key is before earliest (that one included), or to its start; with no
// earliest, every line. A read that fails ends the look there.
std::unordered_set<std::string> lastLines(DosFileSystem& dos, int handle, std::int64_t size,
                                          const LineOrder& order,
                                          std::optional<std::int64_t> earliest);

}  // namespace tkrx
