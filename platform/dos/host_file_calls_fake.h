#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/host_file_calls.h"
#include "platform/script_end_test_support.h"

namespace tkrx {

// The host's write, with the failures a test asks for: each call takes the next step of the
// script (none left: the real write), an errno to fail with, or a count of bytes to write
// before it comes back short. Every write is kept, so one after writesLimit of them ends the
// test: a test makes a handful, and a loop that never gets its bytes out makes them for ever.
struct ScriptedWrite {
  int failWith = 0;
  std::size_t shortAfter = 0;
  // Bytes another writer appends to otherWriterFile right after a short write.
  std::string followedBy;
};

class ScriptedCalls final : public HostFileCalls {
 public:
  static constexpr std::size_t writesLimit = 1000;

  ssize_t write(int handle, const void* bytes, std::size_t count) override {
    if (writes.size() == writesLimit) {
      throwScriptRanOut("ScriptedCalls", "a write of " + std::to_string(count) + " bytes after " +
                                             std::to_string(writesLimit));
    }
    writes.emplace_back(static_cast<const char*>(bytes), count);
    if (script.empty()) {
      return ::write(handle, bytes, count);
    }
    const ScriptedWrite step = script.front();
    script.erase(script.begin());
    if (step.failWith != 0) {
      errno = step.failWith;
      return -1;
    }
    const ssize_t written = ::write(handle, bytes, step.shortAfter);
    if (!step.followedBy.empty()) {
      const int other = ::open(otherWriterFile.c_str(), O_WRONLY | O_APPEND);
      EXPECT_EQ(::write(other, step.followedBy.data(), step.followedBy.size()),
                static_cast<ssize_t>(step.followedBy.size()));
      ::close(other);
    }
    return written;
  }

  ssize_t pread(int handle, void* bytes, std::size_t count, off_t offset) override {
    if (readFailures > 0) {
      --readFailures;
      errno = EIO;
      return -1;
    }
    const ssize_t read = ::pread(handle, bytes, count, offset);
    bytesRead += read > 0 ? read : 0;
    return read;
  }

  int flock(int handle, int operation) override {
    if (lockFailure != 0) {
      errno = lockFailure;
      return -1;
    }
    return ::flock(handle, operation);
  }

  // The journal and the index write in place.
  ssize_t pwrite(int handle, const void* bytes, std::size_t count, off_t offset) override {
    if (inPlaceWriteFailure != 0) {
      errno = inPlaceWriteFailure;
      return -1;
    }
    if (shortJournalWrites > 0) {
      --shortJournalWrites;
      return ::pwrite(handle, bytes, count / 2, offset);
    }
    return ::pwrite(handle, bytes, count, offset);
  }

  int ftruncate(int handle, off_t length) override {
    if (truncateFailures > 0) {
      --truncateFailures;
      errno = EIO;
      return -1;
    }
    return ::ftruncate(handle, length);
  }

  // The file another writer appends to, in the current directory.
  std::string otherWriterFile = "DATA.TXT";
  // How many of the next ftruncates fail, with EIO.
  int truncateFailures = 0;
  // How many of the next preads fail, with EIO.
  int readFailures = 0;
  // The errno every flock fails with, 0 for none.
  int lockFailure = 0;
  // The errno every write in place fails with, 0 for none.
  int inPlaceWriteFailure = 0;
  // How many bytes the preads gave.
  std::int64_t bytesRead = 0;
  // How many of the next journal writes write only half of their bytes.
  int shortJournalWrites = 0;
  std::vector<ScriptedWrite> script;
  std::vector<std::string> writes;
};

}  // namespace tkrx
