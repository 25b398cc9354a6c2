#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tkrx {

// The help file's name as it is kept: at most 78 characters, trailing blanks
// removed, ".HLP" added when the file name has no extension. Blank stays empty.
std::string helpFileName(std::string_view name);

// The DOS names to try for the help file, in order: the name itself; its bare
// file name in the current directory when it has a directory part; then the
// bare name in each directory of the search path. The directories are
// separated by ";" or, as on the host, ":"; empty entries are passed over.
std::vector<std::string> helpFileCandidates(std::string_view name, std::string_view searchPath);

}  // namespace tkrx
