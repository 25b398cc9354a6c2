#include "platform/dos/file_services.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/append_journal.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_bytes.h"

namespace tkrx {
namespace {

constexpr int openModes[] = {O_RDWR, O_WRONLY, O_RDONLY};
constexpr int pipeReadModes[] = {O_RDONLY};
constexpr int pipeWriteModes[] = {O_WRONLY};
constexpr int sharedFlags = O_APPEND | O_CLOEXEC;

// A lock held elsewhere is asked for again this often.
constexpr int lockPollMilliseconds = 50;

// Signals of the program (Ctrl-Break, an end asked for) cut a call short before it did
// anything, and cut a wait for another program short: they are answered before the call is
// tried again.
template <typename Call>
auto uninterrupted(CallWaits* waits, Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) {
    if (waits != nullptr) {
      waits->answerSignals();
    }
    result = call();
  }
  return result;
}

bool isDirectory(int handle) {
  struct stat status {};
  return fstat(handle, &status) == 0 && S_ISDIR(status.st_mode);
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
  if (uninterrupted(waits, [&] { return calls.ftruncate(handle, end - written); }) != 0) {
    return {false, errno};
  }
  return {true, 0};
}

// Gives a file's exclusive lock back when it goes, when it was had.
class HeldLock {
 public:
  HeldLock(HostFileCalls& calls, int handle, bool held)
      : calls_(calls), handle_(handle), held_(held) {}
  ~HeldLock() {
    if (held_) {
      calls_.flock(handle_, LOCK_UN);
    }
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  HostFileCalls& calls_;
  int handle_;
  bool held_;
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

int HostFileCalls::flock(int handle, int operation) {
  return ::flock(handle, operation);
}

int HostFileCalls::sleep(int milliseconds) {
  const timespec length{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  return ::nanosleep(&length, nullptr);
}

std::int64_t HostFileCalls::steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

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

DosFileSystem::LockOutcome DosFileSystem::lockFile(int handle, std::string_view fileName) {
  const std::int64_t start = calls_.steadyMilliseconds();
  bool waiting = false;
  bool said = false;
  for (;;) {
    if (calls_.flock(handle, LOCK_EX | LOCK_NB) == 0) {
      return LockOutcome::held;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return LockOutcome::none;
    }
    const std::int64_t waited = calls_.steadyMilliseconds() - start;
    if (waited >= std::int64_t{lockGiveUpSeconds} * 1000) {
      return LockOutcome::givenUp;
    }
    if (waits_ != nullptr) {
      if (!waiting) {
        waiting = true;
        waits_->beforeWait();
      }
      if (!said && waited >= lockNoticeMilliseconds) {
        said = true;
        waits_->lockAwaited(fileName);
      }
    }
    // A signal cuts the sleep short; it is answered before the lock is asked for again.
    calls_.sleep(lockPollMilliseconds);
    if (waits_ != nullptr) {
      waits_->answerSignals();
    }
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

DosResult<int> DosFileSystem::create(const HostPath& path, ExistingBytes existing) {
  const int flags =
      O_RDWR | O_CREAT | (existing == ExistingBytes::kept ? 0 : O_TRUNC) | sharedFlags;
  const int handle = uninterrupted(waits_, [&] { return ::open(path.path.c_str(), flags, 0666); });
  if (handle < 0) {
    return {-1, fail(errno, path.directoryMissing)};
  }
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
  if (!readyFor(handle, POLLOUT)) {
    beforeWait();
  }
  ssize_t written = writeFrom(0);
  // A pipe takes a write in parts when a signal comes while it waits for room: the rest
  // follows, the signal answered first.
  while (written > 0 && static_cast<std::size_t>(written) < bytes.size() &&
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

DosError DosFileSystem::appendShared(int handle, std::string_view bytes, AppendJournal& journal,
                                     std::string_view fileName,
                                     const std::function<std::string_view()>& choose) {
  const LockOutcome locked = lockFile(handle, fileName);
  if (locked == LockOutcome::givenUp) {
    return fail(EWOULDBLOCK);
  }
  const HeldLock lock(calls_, handle, locked == LockOutcome::held);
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
      uninterrupted(waits_, [&] { return calls_.pread(handle, &last, 1, status.st_size - 1); }) ==
          1 &&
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
  DosError error = lineEndFirst ? append(handle, lineEnd) : noError;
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
      length && uninterrupted(waits_, [&] { return calls_.ftruncate(handle, *length); }) != 0) {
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
  if (::close(handle) != 0) {
    fail(errno);
    return;
  }
  succeed();
}

}  // namespace tkrx
