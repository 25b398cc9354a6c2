/*
 * Answers questions about a path or an open handle from stat, fstat and access without opening
 * anything, so neither question waits for a pipe's other end.
 */
#include "platform/dos/file_kinds.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace tkrx {

PathFacts pathFactsOf(const HostPath& path) {
  struct stat status {};
  if (stat(path.path.c_str(), &status) == 0) {
    return {S_ISFIFO(status.st_mode) ? PathKind::namedPipe : PathKind::other, false};
  }
  const std::size_t slash = path.path.find_last_of('/');
  // The directory that would hold the file: a for a/b.txt, the root for /b.txt, the current
  // directory for b.txt.
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.path.substr(0, slash);
  return {PathKind::missing, access(directory.c_str(), W_OK) == 0};
}

bool readsAsItComes(int handle) {
  struct stat status {};
  return fstat(handle, &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace tkrx
