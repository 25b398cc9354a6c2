#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tkrx {

// The help file's name as it is kept: at most 78 characters, trailing blanks
// removed, ".HLP" added when the file name has no extension. Blank stays empty.
std::string helpFileName(std::string_view name);

// Where the help file is looked for beyond its own name and the current
// directory, both taken at start-up.
struct HelpSearch {
  // The environment's PATH: directories separated by ";" or, as on the host, ":".
  std::string path;
  // The running program's host path, empty when it is not known.
  std::string programFile;
};

// The DOS names to try for the help file, in order: the name itself; its bare
// file name in the current directory when it has a directory part; the bare
// name in each directory of the search path (empty entries passed over); then
// in the program's directory and in ../share/tkrx beside it, so an installed
// or a freshly built program finds its help from anywhere.
std::vector<std::string> helpFileCandidates(std::string_view name, const HelpSearch& search);

}  // namespace tkrx
