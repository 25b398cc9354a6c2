#include "platform/dosfs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/append_journal.h"
#include "platform/dos_text_bytes.h"
#include "platform/dosfs_errors.h"

namespace tkrx {
namespace {

constexpr int openModes[] = {O_RDWR, O_WRONLY, O_RDONLY};
constexpr int pipeReadModes[] = {O_RDONLY};
constexpr int pipeWriteModes[] = {O_WRONLY};
// O_APPEND moves to the end and writes in one step, even when another process has lengthened the
// file; O_CLOEXEC keeps handles from programs the process starts.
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

// Asks by path, since opening a pipe just to find out could block until its other end is opened.
bool isPipe(const HostPath& path) {
  struct stat status {};
  return stat(path.path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// What a take-back did: whether the bytes are gone, else the host error of the step that failed
// (0 when they are no longer the file's last bytes, or the file cannot be cut).
struct TakeBack {
  bool cut = false;
  int hostError = 0;
};

// Cuts off the bytes of a write that fell short, but only while they are the file's last
// bytes: every write goes to the end, so they begin where the handle stands less their count.
TakeBack takeBack(HostFileCalls& calls, int handle, off_t written) {
  const off_t end = lseek(handle, 0, SEEK_CUR);
  if (end < 0) {
    return {false, errno};
  }
  struct stat status {};
  if (fstat(handle, &status) != 0) {
    return {false, errno};
  }
  if (end < written || !S_ISREG(status.st_mode) || status.st_size != end) {
    return {};
  }
  if (uninterrupted([&] { return calls.ftruncate(handle, end - written); }) != 0) {
    return {false, errno};
  }
  return {true, 0};
}

// Holds a file's exclusive lock while it lives; where the file takes no lock, nothing.
class FileLock {
 public:
  explicit FileLock(int handle) : handle_(handle) {
    locked_ = uninterrupted([&] { return flock(handle_, LOCK_EX); }) == 0;
  }
  ~FileLock() {
    if (locked_) {
      flock(handle_, LOCK_UN);
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int handle_;
  bool locked_ = false;
};

}  // namespace

ssize_t HostFileCalls::write(int handle, const void* bytes, std::size_t count) {
  return ::write(handle, bytes, count);
}

ssize_t HostFileCalls::pread(int handle, void* bytes, std::size_t count, off_t offset) {
  return ::pread(handle, bytes, count, offset);
}

int HostFileCalls::ftruncate(int handle, off_t length) {
  return ::ftruncate(handle, length);
}

DosFileSystem::DosFileSystem() : calls_(hostCalls_) {}

int DosFileSystem::succeed() {
  lastHostError_ = 0;
  return 0;
}

// A missing file and a missing directory are the same ENOENT to the host; directoryMissing tells
// them apart for DOS.
int DosFileSystem::fail(int hostError, bool directoryMissing) {
  lastHostError_ = hostError;
  const int error = dosErrorOf(hostError);
  return error == fileNotFound && directoryMissing ? pathNotFound : error;
}

DosResult<int> DosFileSystem::open(const HostPath& path, bool toBeRead) {
  int hostError = 0;
  std::span<const int> modes = openModes;
  if (isPipe(path)) {
    // A pipe is opened for one direction only: a reader that also held the write end would never
    // see the end of the data.
    modes = toBeRead ? std::span<const int>(pipeReadModes) : std::span<const int>(pipeWriteModes);
  }
  // Goes from the widest access to the narrowest, so a read-only file fails twice and then opens
  // with O_RDONLY. If no mode works, the last error is the one reported.
  for (const int mode : modes) {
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

DosResult<int> DosFileSystem::create(const HostPath& path, bool keepExisting) {
  const int flags = O_RDWR | O_CREAT | (keepExisting ? 0 : O_TRUNC) | sharedFlags;
  const int handle = uninterrupted([&] { return ::open(path.path.c_str(), flags, 0666); });
  if (handle < 0) {
    return {-1, fail(errno, path.directoryMissing)};
  }
  return {handle, succeed()};
}

int DosFileSystem::truncate(int handle, std::int64_t length) {
  struct stat status {};
  // Only regular files have a length to cut; for a pipe or device this succeeds without doing
  // anything. If fstat fails, ftruncate below reports the error.
  if (fstat(handle, &status) == 0 && !S_ISREG(status.st_mode)) {
    return succeed();
  }
  if (uninterrupted([&] { return ftruncate(handle, length); }) != 0) {
    return fail(errno);
  }
  return succeed();
}

DosResult<std::size_t> DosFileSystem::read(int handle, std::int64_t offset,
                                           std::span<char> buffer) {
  ssize_t count =
      uninterrupted([&] { return calls_.pread(handle, buffer.data(), buffer.size(), offset); });
  // A pipe has no positions, so pread fails with ESPIPE; the plain read then takes the next bytes
  // and ignores the offset.
  if (count < 0 && errno == ESPIPE) {
    count = uninterrupted([&] { return ::read(handle, buffer.data(), buffer.size()); });
  }
  if (count < 0) {
    return {0, fail(errno)};
  }
  return {static_cast<std::size_t>(count), succeed()};
}

int DosFileSystem::append(int handle, std::string_view bytes) {
  bytesLeftBehind_ = 0;
  const ssize_t written =
      uninterrupted([&] { return calls_.write(handle, bytes.data(), bytes.size()); });
  if (written >= 0 && static_cast<std::size_t>(written) == bytes.size()) {
    return succeed();
  }
  // A write to a file falls short only when the disk or the file size limit has no more room.
  int hostError = written < 0 ? errno : ENOSPC;
  if (written > 0) {
    const TakeBack back = takeBack(calls_, handle, written);
    if (!back.cut) {
      bytesLeftBehind_ = static_cast<std::size_t>(written);
    }
    if (back.hostError != 0) {
      hostError = back.hostError;
    }
  }
  return fail(hostError);
}

int DosFileSystem::appendShared(int handle, std::string_view bytes, AppendJournal& journal,
                                const std::function<std::string_view()>& choose) {
  const FileLock lock(handle);
  struct stat status {};
  if (fstat(handle, &status) != 0) {
    return fail(errno);
  }
  // Only a file's bytes can be cut back; a device or a pipe keeps what it is given.
  const bool journaled = S_ISREG(status.st_mode);
  if (journaled) {
    if (const int error = rollBack(handle, journal); error != 0) {
      return fail(error);
    }
    if (fstat(handle, &status) != 0) {
      return fail(errno);
    }
  }
  if (choose) {
    bytes = choose();
    if (bytes.empty()) {
      return succeed();
    }
  }
  char last = '\n';
  const bool lineEndFirst =
      journaled && status.st_size > 0 &&
      uninterrupted([&] { return calls_.pread(handle, &last, 1, status.st_size - 1); }) == 1 &&
      last != '\n' && last != ctrlZ;
  constexpr std::string_view lineEnd = "\r\n";
  if (journaled) {
    const std::size_t count = bytes.size() + (lineEndFirst ? lineEnd.size() : 0);
    if (const int error = journal.write({status.st_size, static_cast<std::int64_t>(count)});
        error != 0) {
      static_cast<void>(journal.clear());
      return fail(error);
    }
  }
  int error = lineEndFirst ? append(handle, lineEnd) : noError;
  if (error == noError) {
    error = append(handle, bytes);
  }
  if (!journaled) {
    return error;
  }
  if (error == noError) {
    // A record left behind names an append that is whole: the next one only clears it.
    static_cast<void>(journal.clear());
    return succeed();
  }
  // All of the bytes or none: what the take-back left is cut back to where the append began,
  // or the record stays for the next append to do it, so the retry hands over every byte again.
  const int hostError = lastHostError_;
  static_cast<void>(rollBack(handle, journal));
  lastHostError_ = hostError;
  bytesLeftBehind_ = 0;
  return error;
}

int DosFileSystem::rollBack(int handle, AppendJournal& journal) {
  const JournalRead read = journal.read();
  if (read.hostError != 0 || !read.record) {
    return read.hostError;
  }
  struct stat status {};
  if (fstat(handle, &status) != 0) {
    return errno;
  }
  if (const std::optional<std::int64_t> length = rollBackLength(*read.record, status.st_size);
      length && uninterrupted([&] { return calls_.ftruncate(handle, *length); }) != 0) {
    return errno;
  }
  return journal.clear();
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
  // O_RDONLY is zero on Linux, so the access mode has to be masked out and compared, not tested as
  // a bit.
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

void DosFileSystem::close(int handle) {
  // Not repeated on EINTR: Linux has released the descriptor by then, and its number may already
  // belong to another file.
  if (::close(handle) != 0) {
    fail(errno);
    return;
  }
  succeed();
}

}  // namespace tkrx
