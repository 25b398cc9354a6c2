#include "platform/dosfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosfs_errors.h"

namespace tkrx {
namespace {

constexpr int openModes[] = {O_RDWR, O_WRONLY, O_RDONLY};
constexpr int sharedFlags = O_APPEND | O_CLOEXEC;

// Signals of the program (Ctrl-Break, resizing) may cut a call short before it did anything.
template <typename Call>
auto uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) {
    result = call();
  }
  return result;
}

bool isDirectory(int handle) {
  struct stat status {};
  return fstat(handle, &status) == 0 && S_ISDIR(status.st_mode);
}

// Cuts off the bytes that a short write left at the end of a file.
void takeBack(int handle, std::int64_t written) {
  struct stat status {};
  if (written > 0 && fstat(handle, &status) == 0 && S_ISREG(status.st_mode)) {
    uninterrupted([&] { return ftruncate(handle, status.st_size - written); });
  }
}

}  // namespace

int DosFileSystem::succeed() {
  lastHostError_ = 0;
  return 0;
}

int DosFileSystem::fail(int hostError, bool directoryMissing) {
  lastHostError_ = hostError;
  const int error = dosErrorOf(hostError);
  return error == fileNotFound && directoryMissing ? pathNotFound : error;
}

DosResult<int> DosFileSystem::open(const HostPath& path) {
  int hostError = 0;
  for (const int mode : openModes) {
    const int handle = uninterrupted([&] { return ::open(path.path.c_str(), mode | sharedFlags); });
    if (handle < 0) {
      hostError = errno;
      continue;
    }
    if (!isDirectory(handle)) {
      return {handle, succeed()};
    }
    // A directory opens for reading on the host, but it is no file to DOS.
    ::close(handle);
    hostError = EISDIR;
  }
  return {-1, fail(hostError, path.directoryMissing)};
}

DosResult<int> DosFileSystem::create(const HostPath& path) {
  const int handle = uninterrupted(
      [&] { return ::open(path.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | sharedFlags, 0666); });
  if (handle < 0) {
    return {-1, fail(errno, path.directoryMissing)};
  }
  return {handle, succeed()};
}

int DosFileSystem::truncate(int handle, std::int64_t length) {
  if (uninterrupted([&] { return ftruncate(handle, length); }) != 0) {
    return fail(errno);
  }
  return succeed();
}

DosResult<std::size_t> DosFileSystem::read(int handle, std::int64_t offset,
                                           std::span<char> buffer) {
  const ssize_t count =
      uninterrupted([&] { return pread(handle, buffer.data(), buffer.size(), offset); });
  if (count < 0) {
    return {0, fail(errno)};
  }
  return {static_cast<std::size_t>(count), succeed()};
}

int DosFileSystem::append(int handle, std::string_view bytes) {
  const ssize_t written = uninterrupted([&] { return write(handle, bytes.data(), bytes.size()); });
  if (written < 0) {
    return fail(errno);
  }
  if (static_cast<std::size_t>(written) == bytes.size()) {
    return succeed();
  }
  takeBack(handle, written);
  // A write to a file falls short only when the disk or the file size limit has no more room.
  return fail(ENOSPC);
}

DosResult<std::int64_t> DosFileSystem::size(int handle) {
  struct stat status {};
  if (fstat(handle, &status) != 0) {
    return {0, fail(errno)};
  }
  return {status.st_size, succeed()};
}

void DosFileSystem::close(int handle) {
  if (::close(handle) != 0) {
    fail(errno);
    return;
  }
  succeed();
}

}  // namespace tkrx
