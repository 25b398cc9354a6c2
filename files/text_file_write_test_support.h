#pragma once

// For tests: the host's writes with the failures a test asks for, a watch that answers them
// from a list, and a fixture of a file table over both.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/file_watch.h"
#include "files/text_file.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {

// The host's write, with the failures a test asks for: each call takes the next step of the
// script (none left: the real write), an errno to fail with, or a count of bytes to write
// before it comes back short.
struct ScriptedWrite {
  int failWith = 0;
  std::size_t shortAfter = 0;
  // Bytes another writer appends right after a short write.
  std::string followedBy;
};

class ScriptedCalls final : public HostFileCalls {
 public:
  ssize_t write(int handle, const void* bytes, std::size_t count) override {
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
      const int other = ::open("DATA.TXT", O_WRONLY | O_APPEND);
      EXPECT_EQ(::write(other, step.followedBy.data(), step.followedBy.size()),
                static_cast<ssize_t>(step.followedBy.size()));
      ::close(other);
    }
    return written;
  }

  int ftruncate(int handle, off_t length) override {
    if (truncateFailures > 0) {
      --truncateFailures;
      errno = EIO;
      return -1;
    }
    return ::ftruncate(handle, length);
  }

  // How many of the next ftruncates fail, with EIO.
  int truncateFailures = 0;
  std::vector<ScriptedWrite> script;
  std::vector<std::string> writes;
};

struct AbortRun {};

// Answers each failure with the next of its answers (true: retry); none left ends the run.
class FakeWatch final : public FileWatch {
 public:
  bool retryFailed(const DeviceFailure& failure) override {
    failures.push_back(failure);
    names.emplace_back(failure.fileName);
    if (atFailure) {
      atFailure();
    }
    if (answers.empty()) {
      throw AbortRun{};
    }
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void poll() override { ++polls; }

  std::vector<bool> answers;
  // Looks at the disk while a failure is asked about.
  std::function<void()> atFailure;
  std::vector<DeviceFailure> failures;
  std::vector<std::string> names;
  int polls = 0;
};

class TextFileWriteTest : public ::testing::Test {
 protected:
  void appendLines(TextFile& file, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      file.record().store(line);
      file.append();
    }
  }

  TestDirectory directory;
  ScriptedCalls calls;
  DosFileSystem dos{calls};
  FileTable files{dos};
  FakeWatch watch;
  FixedText name{60, "DATA.TXT"};
};

}  // namespace tkrx
