// Calls that wait for another program: a lock held elsewhere, a call cut short by a signal.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/append_journal.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

// A lock held elsewhere until lockFreeAt, a clock that moves only while the caller sleeps, and
// writes cut short by a signal while interruptedWrites is above 0.
class WaitingCalls final : public HostFileCalls {
 public:
  ssize_t write(int handle, const void* bytes, std::size_t count) override {
    // Fails before the host is reached, so a write cut short here has put no bytes in the file.
    if (interruptedWrites > 0) {
      --interruptedWrites;
      errno = EINTR;
      return -1;
    }
    return ::write(handle, bytes, count);
  }
  int flock(int handle, int operation) override {
    // Only a request for the exclusive lock is refused; an unlock goes to the host at any time.
    // Once now reaches lockFreeAt, the real lock is taken.
    if ((operation & LOCK_EX) != 0 && now < lockFreeAt) {
      errno = EWOULDBLOCK;
      return -1;
    }
    return ::flock(handle, operation);
  }
  int sleep(int milliseconds) override {
    // No real time passes, so a wait of 30 seconds is tested at once.
    now += milliseconds;
    return 0;
  }
  std::int64_t steadyMilliseconds() override { return now; }

  std::int64_t now = 0;
  std::int64_t lockFreeAt = 0;
  int interruptedWrites = 0;
};

// What the waits were told, and when; answerSignals ends the run once endAt has come.
class RecordingWaits final : public CallWaits {
 public:
  explicit RecordingWaits(const WaitingCalls& calls) : calls_(calls) {}

  void beforeWait() override { ++waitsBegun; }
  void answerSignals() override {
    ++answers;
    // A negative endAt never ends the run. The exception leaves from inside the wait, as CallWaits
    // allows.
    if (endAt >= 0 && calls_.now >= endAt) {
      throw std::runtime_error("the run ends");
    }
  }
  void lockAwaited(std::string_view fileName) override {
    notices.push_back({std::string(fileName), calls_.now});
  }

  struct Notice {
    std::string fileName;
    std::int64_t at;
    bool operator==(const Notice&) const = default;
  };
  int waitsBegun = 0;
  int answers = 0;
  std::int64_t endAt = -1;
  std::vector<Notice> notices;

 private:
  const WaitingCalls& calls_;
};

class DosFileWaitsTest : public ::testing::Test {
 protected:
  DosFileWaitsTest() {
    dos.waitWith(&waits);
    directory.write("CHISTORY.TXT", "OLD\r\n");
    handle = dos.open(hostPathOf("CHISTORY.TXT")).value;
    journal.name("CHISTORY.JNL");
  }
  ~DosFileWaitsTest() override { dos.close(handle); }

  // Members are made in this order and destroyed in reverse: the directory is there before any
  // file is opened and goes last, and calls outlives waits and dos, which are built on it.
  TestDirectory directory;
  WaitingCalls calls;
  RecordingWaits waits{calls};
  DosFileSystem dos{calls};
  AppendJournal journal;
  int handle = -1;
};

TEST_F(DosFileWaitsTest, ALockHeldElsewhereIsWaitedForAndSaidOnce) {
  calls.lockFreeAt = 5000;
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal, "CHISTORY.TXT"), DosError::noError);
  EXPECT_EQ(directory.read("CHISTORY.TXT"), "OLD\r\nNEW\r\n");
  EXPECT_EQ(waits.notices,
            (std::vector<RecordingWaits::Notice>{{"CHISTORY.TXT", lockNoticeMilliseconds}}));
  EXPECT_EQ(waits.waitsBegun, 1);
  // 5000 / 50 is 100: the signals are answered at least once for every 50 ms waited, on average.
  EXPECT_GE(waits.answers, 5000 / 50);
}

TEST_F(DosFileWaitsTest, ALockNeverFreedIsGivenUpAndNothingWritten) {
  calls.lockFreeAt = INT64_MAX;
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal, "CHISTORY.TXT"), DosError::accessDenied);
  EXPECT_EQ(dos.lastHostError(), EWOULDBLOCK);
  EXPECT_EQ(deviceReasonOf(dos.lastHostError()), DeviceReason::locked);
  // 30 * 1000 is 30000 ms: the wait stops exactly at the limit, with no last sleep past it.
  EXPECT_EQ(calls.now, std::int64_t{lockGiveUpSeconds} * 1000);
  EXPECT_EQ(waits.notices.size(), 1u);
  EXPECT_EQ(directory.read("CHISTORY.TXT"), "OLD\r\n");
}

TEST_F(DosFileWaitsTest, AnEndWhileTheLockIsWaitedForLeavesNothingHeld) {
  calls.lockFreeAt = INT64_MAX;
  // 2000 ms falls after the notice at 1000 and before the limit at 30000, so the exception comes
  // in the middle of the wait.
  waits.endAt = 2000;
  EXPECT_THROW(static_cast<void>(dos.appendShared(handle, "NEW\r\n", journal, "CHISTORY.TXT")),
               std::runtime_error);
  EXPECT_EQ(directory.read("CHISTORY.TXT"), "OLD\r\n");
  // The lock is free again for everyone.
  calls.lockFreeAt = 0;
  // A second open has a lock owner of its own, so a lock left on handle would refuse it; LOCK_NB
  // makes that a failure instead of a hang.
  const int other = ::open("CHISTORY.TXT", O_RDONLY);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
}

TEST_F(DosFileWaitsTest, ACallCutShortAnswersTheSignalsBeforeItIsTriedAgain) {
  // Two writes fail, each followed by one answer, and the third puts the bytes out once.
  calls.interruptedWrites = 2;
  EXPECT_EQ(dos.append(handle, "NEW\r\n"), DosError::noError);
  EXPECT_EQ(waits.answers, 2);
  EXPECT_EQ(directory.read("CHISTORY.TXT"), "OLD\r\nNEW\r\n");

  calls.interruptedWrites = 1;
  // Nothing has slept, so now is still 0 and the first answer already throws; the write is not
  // tried again and MORE never reaches the file.
  waits.endAt = 0;
  EXPECT_THROW(static_cast<void>(dos.append(handle, "MORE\r\n")), std::runtime_error);
  EXPECT_EQ(directory.read("CHISTORY.TXT"), "OLD\r\nNEW\r\n");
}

}  // namespace
}  // namespace tkrx
