#pragma once

#include <string>
#include <string_view>

namespace tkrx {

// Where a DOS file name leads on the host.
struct HostPath {
  // The path to hand to the host, relative to the current directory unless it starts with "/".
  std::string path;
  // The file's real path: its identity, so two spellings of one file give the same text. For a
  // file that does not exist yet, the real path of its directory and its name.
  std::string fullPath;
  // A directory on the way does not exist, so a missing file means a missing path.
  bool directoryMissing = false;
};

// Maps a DOS name to the host. A backslash or a slash separates directories; "X:\" is the root
// directory and "X:" without a separator the current one, whatever the drive letter; a name
// without a directory is in the current directory. Each component is matched against what exists
// without regard to case: the exact spelling wins, otherwise the first match in byte order. A
// component that does not exist is spelt in upper case, as DOS shows it.
HostPath hostPathOf(std::string_view dosName);

}  // namespace tkrx
