#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The directories a run has looked in, each listed and its real path looked up once: the names
// a run opens and makes are looked up together at its start, a few times each. A name is always
// tried first as it is spelt, so a file the run makes later is found without its listing;
// another program's file that appears meanwhile is seen only in its own spelling.
// Each DOS name is resolved once, and its first answer kept: the file a run makes under it is
// where that answer said it would be, so a fresh look would give the same answer.
class DirectoryListings {
 public:
  // The answer kept for a DOS name, if it has been resolved.
  const HostPath* resolved(std::string_view dosName) const;
  const HostPath& keep(std::string_view dosName, HostPath path);

  // The directory's entry that a DOS component names, if there is one; directory is "" for the
  // current directory.
  std::optional<std::string> entryNamed(const std::string& directory, std::string_view component);
  std::optional<std::string> realPathOf(const std::string& directory);

 private:
  // Nothing for a directory that cannot be listed.
  std::map<std::string, std::optional<std::vector<std::string>>, std::less<>> entries_;
  std::map<std::string, std::optional<std::string>, std::less<>> realPaths_;
  std::map<std::string, HostPath, std::less<>> resolved_;
};

// hostPathOf with what the listings hold, and the answer kept there for the name.
HostPath hostPathOf(std::string_view dosName, DirectoryListings& listings);

}  // namespace tkrx
