#include "platform/dos/file_services.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/dos/errors.h"

namespace tkrx {
namespace {

constexpr int openModes[] = {O_RDWR, O_WRONLY, O_RDONLY};
constexpr int pipeReadModes[] = {O_RDONLY};
constexpr int pipeWriteModes[] = {O_WRONLY};
constexpr int sharedFlags = O_APPEND | O_CLOEXEC;
// Failures of the path itself, which every other mode would meet too.
constexpr int pathErrors[] = {ENOENT, ENOTDIR, ENAMETOOLONG, ELOOP};

// The kind of file a handle is open on, 0 when it cannot be told.
mode_t kindOf(int handle) {
  struct stat status {};
  return fstat(handle, &status) == 0 ? status.st_mode & S_IFMT : 0;
}

bool isPipe(const HostPath& path) {
  struct stat status {};
  return stat(path.path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool isOrdinaryFile(int handle) {
  struct stat status {};
  return fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
}

// Whether a call for these events would go on at once, without waiting for another program.
bool readyFor(int handle, short events) {
  pollfd ready{handle, events, 0};
  return ::poll(&ready, 1, 0) > 0;
}

// Whether an ordinary file goes on past offset.
bool endsAfter(int handle, std::int64_t offset) {
  struct stat status {};
  return fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > offset;
}

// What a take-back did: whether the bytes are gone, else the host error of the step that failed
// (0 when they are no longer the file's last bytes, or the file cannot be cut).
struct TakeBack {
  bool cut = false;
  int hostError = 0;
};

// Cuts off the bytes of a write that fell short, but only while they are the file's last
// bytes: every write goes to the end, so they begin where the handle stands less their count.
TakeBack takeBack(HostFileCalls& calls, int handle, off_t written, CallWaits* waits) {
  const off_t end = calls.lseek(handle, 0, SEEK_CUR);
  if (end < 0) {
    return {false, errno};
  }
  struct stat status {};
  if (calls.fstat(handle, &status) != 0) {
    return {false, errno};
  }
  if (end < written || !S_ISREG(status.st_mode) || status.st_size != end) {
    return {};
  }
  if (uninterrupted(waits, [&] { return calls.ftruncate(handle, end - written); }) != 0) {
    return {false, errno};
  }
  return {true, 0};
}

}  // namespace

DosFileSystem::DosFileSystem() : calls_(hostCalls_) {}

DosError DosFileSystem::succeed() {
  lastHostError_ = 0;
  return noError;
}

void DosFileSystem::beforeWait() {
  if (waits_ != nullptr) {
    waits_->beforeWait();
  }
}

DosError DosFileSystem::fail(int hostError, bool directoryMissing) {
  lastHostError_ = hostError;
  const DosError error = dosErrorOf(hostError);
  return error == fileNotFound && directoryMissing ? pathNotFound : error;
}

DosResult<int> DosFileSystem::open(const HostPath& path, OpenFor purpose) {
  int hostError = 0;
  std::span<const int> modes = openModes;
  if (isPipe(path)) {
    modes = purpose == OpenFor::reading ? std::span<const int>(pipeReadModes)
                                        : std::span<const int>(pipeWriteModes);
    // Opening waits for the other end.
    beforeWait();
  }
  for (const int mode : modes) {
    const int handle =
        uninterrupted(waits_, [&] { return ::open(path.path.c_str(), mode | sharedFlags); });
    if (handle < 0) {
      hostError = errno;
      if (std::find(std::begin(pathErrors), std::end(pathErrors), hostError) !=
          std::end(pathErrors)) {
        break;
      }
      continue;
    }
    const mode_t kind = kindOf(handle);
    if (kind != S_IFDIR) {
      noteKind(handle, kind);
      return {handle, succeed()};
    }
    // A directory opens for reading on the host, but it is no file to DOS.
    ::close(handle);
    hostError = EISDIR;
  }
  return {-1, fail(hostError, path.directoryMissing)};
}

DosResult<int> DosFileSystem::create(const HostPath& path, ExistingBytes existing) {
  const int flags =
      O_RDWR | O_CREAT | (existing == ExistingBytes::kept ? 0 : O_TRUNC) | sharedFlags;
  const int handle = uninterrupted(waits_, [&] { return ::open(path.path.c_str(), flags, 0666); });
  if (handle < 0) {
    return {-1, fail(errno, path.directoryMissing)};
  }
  noteKind(handle, kindOf(handle));
  return {handle, succeed()};
}

DosError DosFileSystem::truncate(int handle, std::int64_t length) {
  struct stat status {};
  if (fstat(handle, &status) == 0 && !S_ISREG(status.st_mode)) {
    return succeed();
  }
  if (uninterrupted(waits_, [&] { return ftruncate(handle, length); }) != 0) {
    return fail(errno);
  }
  return succeed();
}

DosResult<std::size_t> DosFileSystem::read(int handle, std::int64_t offset,
                                           std::span<char> buffer) {
  const auto readAt = [&] {
    return uninterrupted(
        waits_, [&] { return calls_.pread(handle, buffer.data(), buffer.size(), offset); });
  };
  ssize_t count = readAt();
  if (count < 0 && errno == ESPIPE) {
    if (!readyFor(handle, POLLIN)) {
      beforeWait();
    }
    count = uninterrupted(waits_, [&] { return ::read(handle, buffer.data(), buffer.size()); });
  }
  // Nothing read before the end: once more, and a file that still gives nothing has failed,
  // so that no line is taken as the part before it.
  if (count == 0 && !buffer.empty() && endsAfter(handle, offset)) {
    count = readAt();
    if (count == 0 && endsAfter(handle, offset)) {
      count = -1;
      errno = EIO;
    }
  }
  if (count < 0) {
    return {0, fail(errno)};
  }
  return {static_cast<std::size_t>(count), succeed()};
}

DosError DosFileSystem::append(int handle, std::string_view bytes) {
  bytesLeftBehind_ = 0;
  const auto writeFrom = [&](std::size_t from) {
    return uninterrupted(
        waits_, [&] { return calls_.write(handle, bytes.data() + from, bytes.size() - from); });
  };
  // An ordinary file takes a write without waiting for another program: no poll (known at
  // open, bench/README.md).
  const bool ordinary = isOrdinary(handle);
  if (!ordinary && !readyFor(handle, POLLOUT)) {
    beforeWait();
  }
  ssize_t written = writeFrom(0);
  // A pipe takes a write in parts when a signal comes while it waits for room: the rest
  // follows, the signal answered first.
  while (written > 0 && static_cast<std::size_t>(written) < bytes.size() && !ordinary &&
         !isOrdinaryFile(handle)) {
    if (waits_ != nullptr) {
      waits_->answerSignals();
    }
    const ssize_t more = writeFrom(static_cast<std::size_t>(written));
    if (more <= 0) {
      bytesLeftBehind_ = static_cast<std::size_t>(written);
      return fail(more < 0 ? errno : EIO);
    }
    written += more;
  }
  if (written >= 0 && static_cast<std::size_t>(written) == bytes.size()) {
    return succeed();
  }
  // A write to a file falls short only when the disk or the file size limit has no more room.
  int hostError = written < 0 ? errno : ENOSPC;
  if (written > 0) {
    const TakeBack back = takeBack(calls_, handle, written, waits_);
    if (!back.cut) {
      bytesLeftBehind_ = static_cast<std::size_t>(written);
    }
    if (back.hostError != 0) {
      hostError = back.hostError;
    }
  }
  return fail(hostError);
}

DosResult<FileStatus> DosFileSystem::status(int handle) {
  struct stat status {};
  const int flags = fcntl(handle, F_GETFL);
  if (fstat(handle, &status) != 0 || flags < 0) {
    return {{}, fail(errno)};
  }
  FileStatus file;
  file.size = status.st_size;
  file.identity = {status.st_dev, status.st_ino};
  file.readable = S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode);
  file.writable = (flags & O_ACCMODE) != O_RDONLY;
  succeed();
  return {file};
}

std::optional<FileIdentity> DosFileSystem::identityOf(const HostPath& path) const {
  struct stat status {};
  if (stat(path.path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return FileIdentity{status.st_dev, status.st_ino};
}

void DosFileSystem::noteKind(int handle, mode_t kind) {
  if (handle < 0) {
    return;
  }
  const auto at = static_cast<std::size_t>(handle);
  if (ordinaryHandles_.size() <= at) {
    ordinaryHandles_.resize(at + 1, false);
  }
  ordinaryHandles_[at] = kind == S_IFREG;
}

bool DosFileSystem::isOrdinary(int handle) const {
  const auto at = static_cast<std::size_t>(handle);
  return handle >= 0 && at < ordinaryHandles_.size() && ordinaryHandles_[at];
}

void DosFileSystem::close(int handle) {
  noteKind(handle, 0);
  if (::close(handle) != 0) {
    fail(errno);
    return;
  }
  succeed();
}

}  // namespace tkrx
