#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/append_journal.h"
#include "platform/dos/file_services.h"
#include "platform/dos/text_bytes.h"

// The appends of runs that write one file at once: the lock, the journal and the roll-back.

namespace tkrx {
namespace {

// A lock held elsewhere is asked for again this often.
constexpr int lockPollMilliseconds = 50;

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

}  // namespace tkrx
