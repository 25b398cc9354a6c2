/*
 * Hands each call to its POSIX counterpart and gives back the host's result, with errno left for
 * the caller to read. Nothing is tried again here, so a call cut short by a signal comes back as
 * -1 with EINTR.
 */
#include "platform/dos/host_file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

namespace tkrx {

int HostFileCalls::open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

int HostFileCalls::close(int handle) {
  return ::close(handle);
}

int HostFileCalls::fstat(int handle, struct stat* status) {
  return ::fstat(handle, status);
}

off_t HostFileCalls::lseek(int handle, off_t offset, int whence) {
  return ::lseek(handle, offset, whence);
}

ssize_t HostFileCalls::write(int handle, const void* bytes, std::size_t count) {
  return ::write(handle, bytes, count);
}

ssize_t HostFileCalls::pread(int handle, void* bytes, std::size_t count, off_t offset) {
  return ::pread(handle, bytes, count, offset);
}

ssize_t HostFileCalls::pwrite(int handle, const void* bytes, std::size_t count, off_t offset) {
  return ::pwrite(handle, bytes, count, offset);
}

int HostFileCalls::ftruncate(int handle, off_t length) {
  return ::ftruncate(handle, length);
}

void* HostFileCalls::mapShared(int handle, std::size_t length) {
  // Writes through the mapping reach the file itself, so the handle must be open for both reading
  // and writing.
  void* const mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0);
  // Its looks go anywhere: a fault maps its own page, not the pages around it.
  if (mapped != MAP_FAILED) {
    ::madvise(mapped, length, MADV_RANDOM);
  }
  return mapped;
}

int HostFileCalls::unmap(void* address, std::size_t length) {
  return ::munmap(address, length);
}

int HostFileCalls::flock(int handle, int operation) {
  return ::flock(handle, operation);
}

int HostFileCalls::sleep(int milliseconds) {
  // nanosleep wants less than a whole second in its second field: 1500 ms becomes 1 s and
  // 500000000 ns.
  const timespec length{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  return ::nanosleep(&length, nullptr);
}

std::int64_t HostFileCalls::steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Only differences between two readings mean anything: the monotonic clock has no fixed start,
  // but setting the system's time does not make it jump.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace tkrx
