#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tkrx {

// What a run on a terminal leaves below its window, once the terminal is given back: each
// line after the program's prefix, broken at blanks to the terminal's width so that no name is
// cut in two, the rest of a line indented under its start. A word wider than the terminal
// stands on a line of its own.
std::string afterRunText(const std::vector<std::string>& lines, std::string_view prefix,
                         int columns);

}  // namespace tkrx
