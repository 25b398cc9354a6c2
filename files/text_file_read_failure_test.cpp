// Reads that the disk fails, long lines, and what is not a text file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files/text_file.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

// Reads from failFrom on fail with EIO while failingReads is above 0, then give 0 bytes while
// emptyReads is.
class FailingReads final : public HostFileCalls {
 public:
  ssize_t pread(int handle, void* bytes, std::size_t count, off_t offset) override {
    if (offset >= failFrom && failingReads > 0) {
      --failingReads;
      errno = EIO;
      return -1;
    }
    if (offset >= failFrom && emptyReads > 0) {
      --emptyReads;
      return 0;
    }
    return ::pread(handle, bytes, count, offset);
  }

  off_t failFrom = 0;
  int failingReads = 0;
  int emptyReads = 0;
};

// Plays the user: gives every failure the answer in retry and keeps what it was told, for the
// tests to check.
class CountingWatch final : public FileWatch {
 public:
  bool retryFailed(const DeviceFailure& failure) override {
    failures.push_back(failure);
    return retry;
  }
  void poll() override { ++polls; }

  bool retry = true;
  std::vector<DeviceFailure> failures;
  int polls = 0;
};

class TextFileReadFailureTest : public ::testing::Test {
 protected:
  TextFileReadFailureTest() { files.watchWith(&watch); }

  TestDirectory directory;
  FailingReads reads;
  DosFileSystem dos{reads};
  FileTable files{dos};
  CountingWatch watch;
  FixedText name{60, "DATA.TXT"};
};

// The first line crosses the end of the first block that is read, where the read fails.
const std::string firstLine = std::string(64 * 1024 - 3, 'a') + "739.838";

TEST_F(TextFileReadFailureTest, AFailedReadIsAskedAboutAndARetryReadsTheWholeLine) {
  directory.write("DATA.TXT", firstLine + "\r\nNEXT\r\n");
  TextFile file(files, name, 76);
  file.rewind();
  // Set after rewind, which has read the first 65,536 bytes already. The line is 65,540 bytes long
  // before its line end, so readNext needs a second block; its read fails twice and the third try
  // succeeds.
  reads.failFrom = 64 * 1024;
  reads.failingReads = 2;
  file.readNext();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  ASSERT_EQ(watch.failures.size(), 2u);
  EXPECT_EQ(watch.failures[0].operation, FileOperation::read);
  EXPECT_EQ(watch.failures[0].reason, DeviceReason::generalFailure);
  file.readNext();
  EXPECT_EQ(file.record().view().substr(0, 5), "NEXT ");
  EXPECT_TRUE(file.atEnd());
}

TEST_F(TextFileReadFailureTest, ALineCutShortByAFailedReadIsNotTaken) {
  directory.write("DATA.TXT", "FIRST\r\n" + firstLine + "\r\n");
  watch.retry = false;
  TextFile file(files, name, 76);
  file.rewind();
  file.readNext();
  // Copied, because the record's view would show whatever a later read puts there.
  const std::string first(file.record().view());
  // The 7 bytes of FIRST and its line end do not move the blocks, so the long line is cut at the
  // same offset.
  reads.failFrom = 64 * 1024;
  reads.failingReads = 1;
  file.readNext();
  EXPECT_EQ(files.errorCode(), DosError::unknownDosError);
  EXPECT_EQ(file.record().view(), first);
  EXPECT_TRUE(file.atEnd());
}

// A read of 0 bytes before the end is no end: the line across it is taken whole, and a file
// that keeps giving none has failed, so that no line is taken as the part before it.
TEST_F(TextFileReadFailureTest, NothingReadBeforeTheEndCutsNoLine) {
  directory.write("DATA.TXT", "FIRST\r\n" + firstLine + "\r\nNEXT\r\n");
  watch.retry = false;
  for (const int emptyReads : {1, 2}) {
    SCOPED_TRACE(emptyReads);
    TextFile file(files, name, 76);
    file.rewind();
    file.readNext();
    const std::string first(file.record().view());
    reads.failFrom = 64 * 1024;
    reads.emptyReads = emptyReads;
    file.readNext();
    if (emptyReads == 1) {
      EXPECT_EQ(files.errorCode(), DosError::noError);
      EXPECT_EQ(file.record().view(), firstLine.substr(0, 76));
      file.readNext();
      EXPECT_EQ(file.record().view().substr(0, 5), "NEXT ");
    } else {
      EXPECT_NE(files.errorCode(), DosError::noError);
      EXPECT_EQ(file.record().view(), first);
      ASSERT_EQ(watch.failures.size(), 1u);
      EXPECT_EQ(watch.failures[0].operation, FileOperation::read);
    }
    reads.emptyReads = 0;
    file.close();
  }
}

TEST_F(TextFileReadFailureTest, ALongLineIsPolledBetweenItsBlocks) {
  directory.write("DATA.TXT", std::string(1024 * 1024, 'x') + "\r\n");
  TextFile file(files, name, 76);
  file.rewind();
  file.readNext();
  // The 1,048,576 bytes fill 16 blocks of 64 KB and the line end comes after them, so full reads
  // give 16 polls.
  EXPECT_GE(watch.polls, 15);
}

TEST_F(TextFileReadFailureTest, OnlyOrdinaryFilesAndPipesAreRead) {
  for (const char* device : {"\\DEV\\ZERO", "\\DEV\\FULL", "\\DEV\\NULL"}) {
    SCOPED_TRACE(device);
    name.store(device);
    TextFile file(files, name, 76);
    file.rewind();
    EXPECT_EQ(files.errorCode(), DosError::accessDenied);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.atEnd());
  }
  ASSERT_EQ(mkfifo("PIPE", 0600), 0);
  std::thread writer([] { std::ofstream("PIPE", std::ios::binary) << "ONE\r\nTWO\r\n"; });
  name.store("PIPE");
  TextFile pipe(files, name, 76);
  std::vector<std::string> lines;
  pipe.rewind();
  while (!pipe.atEnd()) {
    pipe.readNext();
    // The end of a pipe is found by the read that gives nothing, as no line was waited for.
    if (files.errorCode() == DosError::noError) {
      lines.emplace_back(pipe.record().view().substr(0, 3));
    }
  }
  writer.join();
  EXPECT_EQ(lines, (std::vector<std::string>{"ONE", "TWO"}));
  EXPECT_EQ(files.errorCode(), DosError::endOfFile);
}

}  // namespace
}  // namespace tkrx
