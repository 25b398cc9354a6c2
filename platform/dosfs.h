#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dosfs_path.h"

namespace tkrx {

// The outcome of a DOS call: its value, or a DOS error code (0 for success).
template <typename T>
struct DosResult {
  T value{};
  int error = 0;

  bool ok() const { return error == 0; }
};

// DOS file services on the host. Handles are the host's descriptors; failures come back as
// DOS error codes, and the host's own error number of the latest call is kept for the report
// of a fatal error.
class DosFileSystem {
 public:
  // Opens an existing file for reading and writing, else for writing only, else for reading
  // only; shared and without locks. Never creates a file. Every write goes to the file's end.
  DosResult<int> open(const HostPath& path);

  // Cuts an existing file to length zero or makes a new one, and opens it as open does.
  DosResult<int> create(const HostPath& path);

  int truncate(int handle, std::int64_t length);

  // Reads up to buffer.size() bytes from offset on; 0 bytes at the end of the file.
  DosResult<std::size_t> read(int handle, std::int64_t offset, std::span<char> buffer);

  // Adds the bytes at the file's end in one write. A write that falls short is taken back, so
  // the file gets all of the bytes or none.
  int append(int handle, std::string_view bytes);

  DosResult<std::int64_t> size(int handle);

  void close(int handle);

  // The host's error number of the latest call, 0 when it succeeded.
  int lastHostError() const { return lastHostError_; }

 private:
  int succeed();
  int fail(int hostError, bool directoryMissing = false);

  int lastHostError_ = 0;
};

}  // namespace tkrx
