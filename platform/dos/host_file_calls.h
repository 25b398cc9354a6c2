#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tkrx {

// The host's calls that move a file's bytes or wait for its lock, and those of the journal of
// a shared append; a test puts failing ones, or a clock of its own, in their place.
class HostFileCalls {
 public:
  virtual ~HostFileCalls() = default;

  virtual int open(const char* path, int flags, mode_t mode);
  virtual int close(int handle);
  virtual int fstat(int handle, struct stat* status);
  virtual off_t lseek(int handle, off_t offset, int whence);
  virtual ssize_t write(int handle, const void* bytes, std::size_t count);
  virtual ssize_t pread(int handle, void* bytes, std::size_t count, off_t offset);
  virtual ssize_t pwrite(int handle, const void* bytes, std::size_t count, off_t offset);
  virtual int ftruncate(int handle, off_t length);
  // The file's first length bytes, read and written in place, for looks anywhere in them
  // (MAP_FAILED when not).
  virtual void* mapShared(int handle, std::size_t length);
  virtual int unmap(void* address, std::size_t length);
  virtual int flock(int handle, int operation);
  // Sleeps; -1 with EINTR when a signal came first.
  virtual int sleep(int milliseconds);
  virtual std::int64_t steadyMilliseconds();
};

// How long the history's lock is waited for before the wait is said, and before it is given up.
inline constexpr int lockNoticeMilliseconds = 1000;
inline constexpr int lockGiveUpSeconds = 30;

// What a call that may wait for another program (the other end of a named pipe, a pipe's data
// or room, a lock) does meanwhile. Each may end the run by an exception: the call is then given
// up, and nothing is left held.
class CallWaits {
 public:
  virtual ~CallWaits() = default;

  // Before a call that may wait: what the program has shown reaches the terminal.
  virtual void beforeWait() = 0;
  // A signal cut the call short, or a lock is still waited for: the program answers the
  // signals that came, and the call is tried again when this returns.
  virtual void answerSignals() = 0;
  // A file's lock has been waited for lockNoticeMilliseconds; said once a wait.
  virtual void lockAwaited(std::string_view fileName) = 0;
  // The index of a large file is being built from the file: said once a build.
  virtual void indexing(std::string_view) {}
};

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

}  // namespace tkrx
