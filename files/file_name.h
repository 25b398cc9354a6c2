#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tkrx {

// A file name as the program spells it, ready for DOS: NULs count as blanks and trailing
// blanks are dropped. Nothing when a character is not allowed in a DOS file name; an empty
// name is allowed here and simply names no file.
std::optional<std::string> preparedFileName(std::string_view text);

}  // namespace tkrx
