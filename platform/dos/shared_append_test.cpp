// The protocol of platform/dos/shared_append.cpp: the lock, the journal and the cut back.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos/append_journal.h"
#include "platform/dos/file_services.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/dos/host_file_calls_fake.h"

namespace tkrx {
namespace {

// Ten bytes that end in a line end: a record made for this history starts at 10, and an append to
// it puts no line end first.
const std::string earlier = "ONE\r\nTWO\r\n";
// An append of more than two pages, whose torn remainder a kill may leave.
const std::string killedAppend = [] {
  std::string lines;
  // Stops after the first whole line that brings the text to 9000 bytes or more, so the append
  // itself ends in a line end while a cut at a page boundary need not.
  for (int n = 0; lines.size() < 9000; ++n) {
    lines += "\"T" + std::to_string(n) + "\",1.5,12/22/26,2,1,100\r\n";
  }
  return lines;
}();
// What the kill left: the bytes up to the first page boundary.
const std::string tornHistory =
    earlier + killedAppend.substr(0, static_cast<std::size_t>(tearGranule) - earlier.size());

// A history and the handle of an append to it under the journal H.JNL.
class SharedAppendTest : public ::testing::Test {
 protected:
  // The history must exist before it is opened, and the journal is only named here: a test can
  // still put its own journal in place before the first append.
  SharedAppendTest() {
    directory.write("H.TXT", earlier);
    handle = dos.open(hostPathOf("H.TXT")).value;
    journal.name("H.JNL");
  }
  ~SharedAppendTest() override { dos.close(handle); }

  // The history as the killed append left it, and its record in the journal of that name.
  void leaveKilledAppend(const char* journalName = "H.JNL") {
    directory.write("H.TXT", tornHistory);
    leaveRecordOf(killedAppend, journalName);
  }
  // Writes the record an append of these bytes to the earlier text would have made. Device and
  // inode come from H.TXT as it stands, so the file must be put in place first, but start is
  // always 10, whatever the file holds now. The first part is empty because the earlier text
  // already ends in a line end.
  void leaveRecordOf(std::string_view bytes, const char* journalName = "H.JNL") {
    struct stat status {};
    ASSERT_EQ(::stat("H.TXT", &status), 0);
    const std::string_view parts[] = {"", bytes};
    AppendJournal other;
    other.name(journalName);
    ASSERT_EQ(other.write(
                  calls, appendRecordOf(status.st_dev, status.st_ino,
                                        static_cast<std::int64_t>(earlier.size()), earlier, parts)),
              0);
  }
  // A read that gives no record compares unequal to an empty one, so leftover garbage does not
  // pass as cleared.
  bool journalCleared() { return journal.read(calls).record == AppendRecord{}; }

  // The order matters: members are built from the top down and destroyed from the bottom up, so
  // the directory and the calls outlive the file system that uses them.
  TestDirectory directory;
  ScriptedCalls calls;
  DosFileSystem dos{calls};
  AppendJournal journal;
  int handle = -1;
};

TEST_F(SharedAppendTest, AnAppendLeavesItsJournalCleared) {
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), earlier + "NEW\r\n");
  EXPECT_TRUE(journalCleared());
  // Cleared means the text of an empty record stands in the journal; the file is not removed.
  EXPECT_EQ(directory.read("H.JNL"), journalText({}));
}

TEST_F(SharedAppendTest, AnAppendCutShortByAKillIsCutBackByTheNext) {
  leaveKilledAppend();
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), earlier + "NEW\r\n");
  EXPECT_TRUE(journalCleared());
}

// The two sizes at the ends of the recorded append, 10 and 10 plus its whole length, are no torn
// ends. Cutting at the second would lose a complete append.
TEST_F(SharedAppendTest, AWholeAppendOrOneNotBegunIsKept) {
  for (const std::string& history : {earlier, earlier + killedAppend}) {
    directory.write("H.TXT", history);
    leaveRecordOf(killedAppend);
    EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
    EXPECT_EQ(directory.read("H.TXT"), history + "NEW\r\n");
    EXPECT_TRUE(journalCleared());
  }
}

// Whatever changed the history after the kill, the record is cleared and nothing is cut.
TEST_F(SharedAppendTest, TheRecordIsNotTrustedAcrossAnotherProgramsChange) {
  // Each change fails a different part of the test for a torn remainder. The added line gives a
  // size that is no torn end. The edit at offset 1 lies before start 10, in the bytes checked
  // ahead of the append. The edit five bytes from the end keeps the size but alters the append's
  // own bytes. The padding brings the file exactly to the second boundary, a size that could be
  // torn, so only the check of the bytes tells it apart.
  const std::string otherProgramsLine = "\r\nanother program's line\r\n";
  std::string edited = tornHistory;
  edited[1] = 'X';
  std::string editedInTheAppend = tornHistory;
  editedInTheAppend[tornHistory.size() - 5] = 'X';
  const std::string padded = tornHistory + std::string(tearGranule, 'p');
  for (const std::string& changed : {tornHistory + otherProgramsLine, edited, editedInTheAppend,
                                     padded.substr(0, 2 * tearGranule)}) {
    leaveKilledAppend();
    directory.write("H.TXT", changed);
    EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
    const std::string after = directory.read("H.TXT");
    // Just the front is compared: a line end goes before NEW unless the changed text already ends
    // in one, as the first case does.
    EXPECT_EQ(after.substr(0, changed.size()), changed);
    EXPECT_TRUE(journalCleared());
  }
}

TEST_F(SharedAppendTest, ARestoredCopyIsAnotherFile) {
  leaveKilledAppend();
  // The backup put back in place of the history is another inode.
  std::filesystem::copy_file("H.TXT", "COPY.TXT");
  std::filesystem::rename("COPY.TXT", "H.TXT");
  // The open handle still refers to the replaced inode, which the record does match; only a fresh
  // open reaches the copy.
  dos.close(handle);
  handle = dos.open(hostPathOf("H.TXT")).value;
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), tornHistory + "\r\nNEW\r\n");
}

// Both names share one device and inode, so those cannot tell the appends apart. B finds no record
// in its own journal and adds five bytes, its line end first included. The size is then no torn
// end of A's record, which is cleared without a cut.
TEST_F(SharedAppendTest, TwoLinksWithTwoJournalsCutNothingOfEachOther) {
  ASSERT_EQ(::link("H.TXT", "L.TXT"), 0);
  leaveKilledAppend("A.JNL");
  // A run through the other link appends, under its own journal.
  AppendJournal other;
  other.name("B.JNL");
  const int otherHandle = dos.open(hostPathOf("L.TXT")).value;
  EXPECT_EQ(dos.appendShared(otherHandle, "B\r\n", other), DosError::noError);
  dos.close(otherHandle);
  AppendJournal first;
  first.name("A.JNL");
  EXPECT_EQ(dos.appendShared(handle, "A\r\n", first), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), tornHistory + "\r\nB\r\nA\r\n");
}

TEST_F(SharedAppendTest, TheLineEndPutFirstIsInTheRecordsCount) {
  // The journal as it stands while the bytes go out.
  class JournalAtWrite final : public HostFileCalls {
   public:
    explicit JournalAtWrite(TestDirectory& directory) : directory_(directory) {}
    // Reads the journal before passing the bytes on, since the record is cleared once the append
    // succeeds.
    ssize_t write(int handle, const void* bytes, std::size_t count) override {
      seen = directory_.read("H.JNL");
      return HostFileCalls::write(handle, bytes, count);
    }
    std::string seen;

   private:
    TestDirectory& directory_;
  };
  directory.write("H.TXT", "ONE");
  JournalAtWrite peeking(directory);
  DosFileSystem peeked(peeking);
  EXPECT_EQ(peeked.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), "ONE\r\nNEW\r\n");
  const std::optional<AppendRecord> record = parsedJournal(peeking.seen);
  ASSERT_TRUE(record);
  // The append starts after the three bytes of ONE and counts 2 for the line end and 5 for NEW
  // with its own, 7 in all. Without those 2 the recorded ends would not match what a kill leaves.
  EXPECT_EQ(record->start, 3);
  EXPECT_EQ(record->count, 7);
}

TEST_F(SharedAppendTest, NoAppendWithoutItsJournal) {
  AppendJournal missing;
  missing.name("missing/H.JNL");
  EXPECT_NE(dos.appendShared(handle, "NEW\r\n", missing), DosError::noError);
  EXPECT_EQ(dos.lastHostError(), ENOENT);
  EXPECT_EQ(dos.appendFailure(), AppendFailure::inJournal);
  EXPECT_EQ(directory.read("H.TXT"), earlier);
}

// Had the bytes gone out after a partial record, a kill in the write would leave a remainder that
// no later append could recognise.
TEST_F(SharedAppendTest, AShortJournalWriteIsNotTakenAsWritten) {
  calls.shortJournalWrites = 1;
  EXPECT_NE(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(dos.lastHostError(), ENOSPC);
  EXPECT_EQ(dos.appendFailure(), AppendFailure::inJournal);
  EXPECT_EQ(directory.read("H.TXT"), earlier);
}

// Taking a failed read for an empty journal would let the new record replace the old one, and the
// torn bytes would stay for good.
TEST_F(SharedAppendTest, AnUnreadableJournalIsNotIgnored) {
  leaveKilledAppend();
  calls.readFailures = 1;
  EXPECT_NE(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(dos.lastHostError(), EIO);
  EXPECT_EQ(dos.appendFailure(), AppendFailure::inJournal);
  EXPECT_EQ(directory.read("H.TXT"), tornHistory);
  // Readable again, it is honoured.
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), earlier + "NEW\r\n");
}

// Writing through the link would put a record over the settings file.
TEST_F(SharedAppendTest, AJournalThatIsALinkIsRefusedAndItsTargetKept) {
  directory.write("TKRX.INI", "INPUT FILE=Q.TXT\r\n");
  ASSERT_EQ(::symlink("TKRX.INI", "H.JNL"), 0);
  EXPECT_NE(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(dos.lastHostError(), ENOTSUP);
  EXPECT_EQ(dos.appendFailure(), AppendFailure::inJournal);
  EXPECT_EQ(directory.read("TKRX.INI"), "INPUT FILE=Q.TXT\r\n");
  EXPECT_EQ(directory.read("H.TXT"), earlier);
}

TEST_F(SharedAppendTest, AJournalOfAnyOtherContentIsClearedAndNothingCut) {
  for (const std::string& garbage : {std::string(41, 'x'), std::string("0 9223372036854775807\n"),
                                     std::string("0000000000000000000 9223372036854775807\n")}) {
    directory.write("H.TXT", tornHistory);
    directory.write("H.JNL", garbage);
    EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
    EXPECT_EQ(directory.read("H.TXT").substr(0, tornHistory.size()), tornHistory);
    EXPECT_TRUE(journalCleared());
    // The journal's handle stays open from its first use: a new one reads the garbage anew.
    journal.name("H.JNL");
  }
}

TEST_F(SharedAppendTest, APipeOrADeviceIsNeverJournaled) {
  ASSERT_EQ(::mkfifo("P.TXT", 0666), 0);
  // The reading end is opened first and without blocking: opening a pipe only for writing waits
  // until it has a reader.
  const int reader = ::open("P.TXT", O_RDONLY | O_NONBLOCK);
  const int pipe = ::open("P.TXT", O_WRONLY);
  const int device = ::open("/dev/null", O_WRONLY);
  // With no lock to be had, an ordinary file would be refused; these targets still take the bytes.
  calls.lockFailure = ENOLCK;
  for (const int target : {pipe, device}) {
    EXPECT_EQ(dos.appendShared(target, "NEW\r\n", journal), DosError::noError);
  }
  EXPECT_FALSE(std::filesystem::exists("H.JNL"));
  char bytes[16] = {};
  EXPECT_EQ(::read(reader, bytes, sizeof bytes), 5);
  for (const int opened : {reader, pipe, device}) {
    ::close(opened);
  }
}

TEST_F(SharedAppendTest, AFileWithoutALockIsNotWritten) {
  for (const int hostError : {ENOLCK, ENOSYS}) {
    calls.lockFailure = hostError;
    EXPECT_NE(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
    EXPECT_EQ(dos.lastHostError(), hostError);
    EXPECT_EQ(deviceReasonOf(dos.lastHostError()), DeviceReason::noLock);
    EXPECT_EQ(directory.read("H.TXT"), earlier);
  }
  // The lock still fails here. Even the cut back must wait for it, as another run could be writing
  // the file.
  leaveKilledAppend();
  EXPECT_NE(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), tornHistory);
}

TEST_F(SharedAppendTest, TheLockIsGivenBackWhenTheAppendIsDone) {
  EXPECT_EQ(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  // A second open has its own claim to the lock, so this request would be refused if the append's
  // handle, still open, held it.
  const int other = ::open("H.TXT", O_RDONLY);
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
}

TEST_F(SharedAppendTest, AShortWriteWhoseTakeBackFailsIsCutBackByItsOwnRecord) {
  calls.script = {ScriptedWrite{0, 3, ""}};
  // Two cuts fail: the one append makes to take its short write back, then the one rollBack makes
  // straight after. The record therefore stays in the journal.
  calls.truncateFailures = 2;
  EXPECT_NE(dos.appendShared(handle, "NEW\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), earlier + "NEW");
  const std::optional<AppendRecord> record = journal.read(calls).record;
  ASSERT_TRUE(record);
  // Start 10 plus the 3 bytes that went out gives the end 13. It is the only one, as the whole
  // append would end at 15, before any page boundary.
  EXPECT_EQ(record->tornEnds, (std::vector<TornEnd>{{13, byteCheck("NEW")}}));
  // The failures are used up, so this append finds size 13 in the record, cuts back to 10 and then
  // writes.
  EXPECT_EQ(dos.appendShared(handle, "AGAIN\r\n", journal), DosError::noError);
  EXPECT_EQ(directory.read("H.TXT"), earlier + "AGAIN\r\n");
}

}  // namespace
}  // namespace tkrx
