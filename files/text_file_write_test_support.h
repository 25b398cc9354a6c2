#pragma once

// For tests: a watch that answers the failures from a list, and a fixture of a file table
// over it and the scripted host calls (platform/dos/host_file_calls_fake.h).
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/file_watch.h"
#include "files/text_file.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/dos/host_file_calls_fake.h"

namespace tkrx {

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
