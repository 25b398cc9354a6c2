#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tkrx {
namespace {

NewFileResult failure(int error) {
  return {NewFileOutcome::failed, std::strerror(error)};
}

}  // namespace

NewFileResult writeNewFile(const std::string& path, std::string_view bytes) {
  const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (handle < 0) {
    return errno == EEXIST ? NewFileResult{NewFileOutcome::exists, {}} : failure(errno);
  }
  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t written = ::write(handle, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      error = EIO;
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  struct stat made {};
  const bool known = ::fstat(handle, &made) == 0;
  if (::close(handle) != 0 && error == 0) {
    error = errno;
  }
  if (error != 0) {
    // Only the file made here, should another program have put one in its place meanwhile.
    struct stat there {};
    if (known && ::stat(path.c_str(), &there) == 0 && there.st_dev == made.st_dev &&
        there.st_ino == made.st_ino) {
      ::unlink(path.c_str());
    }
    return failure(error);
  }
  return {};
}

}  // namespace tkrx
