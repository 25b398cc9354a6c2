/*
 * Checks how a disk failure is answered when there is no terminal to ask on. The fixture builds a
 * headless screen, a file table and a DiskWatch that reports into a sink, which keeps each line as
 * a string. The first failure must be reported and leave as a ProgramExit; a later one on the same
 * watch is still reported but only answered with false.
 */
#include "runtime/disk_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/file_services.h"
#include "screen/program_exit.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

class LinesSink final : public MessageSink {
 public:
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// A headless run's watch, which reports into sink.
class DiskWatchTest : public testing::Test {
 protected:
  HeadlessScreen headless;
  DosFileSystem dos;
  FileTable files{dos};
  LinesSink sink;
  // Built last, because its initializer uses the screen, the file table and the sink declared
  // above.
  DiskWatch watch{headless.screen, files, &sink};
};

TEST_F(DiskWatchTest, HeadlessAFailureIsReportedAndEndsTheRunAsFailed) {
  DeviceFailure failure;
  failure.operation = FileOperation::write;
  failure.drive = 'D';
  failure.reason = DeviceReason::diskFull;
  failure.fileName = "D:\\OUT\\PRICES.PRN";
  try {
    watch.retryFailed(failure);
    FAIL() << "the run goes on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status(), failedStatus);
  }
  EXPECT_EQ(sink.lines, std::vector<std::string>{
                            "Error on disk D: during write: Disk full (D:\\OUT\\PRICES.PRN)"});
}

TEST_F(DiskWatchTest, HeadlessAFailureAfterTheEndIsReportedAndGivenUp) {
  // Only the file name is set, so the expected lines also pin the defaults of a DeviceFailure:
  // drive C, a write and a general failure.
  DeviceFailure failure;
  failure.fileName = "PRICES.PRN";
  EXPECT_THROW(watch.retryFailed(failure), ProgramExit);
  failure.fileName = "QUOTES.CSV";
  // The watch has thrown once already, so this second failure returns false instead of throwing
  // again.
  EXPECT_FALSE(watch.retryFailed(failure));
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            "Error on disk C: during write: General failure (PRICES.PRN)",
                            "Error on disk C: during write: General failure (QUOTES.CSV)"}));
}

}  // namespace
}  // namespace tkrx
