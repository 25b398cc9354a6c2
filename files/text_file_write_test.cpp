// Appends through the file's buffer, the failures of a disk and the watch that answers them.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "files/text_file.h"
#include "files/text_file_write_test_support.h"
#include "platform/dos/errors.h"

namespace tkrx {
namespace {

// Appends lines to text files in one table over scripted host calls, then checks what reached the
// disk and what the watch was asked. An append puts its line in a buffer; a full buffer, writeAll,
// a read or a close sends the waiting lines out. Script entries are used up by the writes in
// order, and later writes go through. With a watch a failure becomes a question, answered by a
// retry or by AbortRun; without one the failure stays in errorCode and the lines are given up.
TEST_F(TextFileWriteTest, LinesGoOutInWritesOfWholeLinesOfAtMost64KiB) {
  TextFile file(files, name, 80);
  file.create();
  const std::string line(77, 'q');
  for (int n = 0; n < 2000; ++n) {
    file.record().store(line);
    file.append();
  }
  // 829 lines make 65,491 bytes and one more would pass 65,536, so two writes carry 1,658 lines
  // and 342 still wait.
  EXPECT_EQ(calls.writes.size(), 2u);  // 2000 lines of 79 bytes: 829 fill a buffer
  files.writeAll();
  // A second call finds nothing waiting and must not add a write to the three.
  files.writeAll();
  ASSERT_EQ(calls.writes.size(), 3u);
  for (const std::string& bytes : calls.writes) {
    EXPECT_LE(bytes.size(), 64u * 1024);
    EXPECT_EQ(bytes.size() % (line.size() + 2), 0u);
  }
  EXPECT_EQ(std::filesystem::file_size("DATA.TXT"), 2000 * (line.size() + 2));
}

TEST_F(TextFileWriteTest, ClosingWritesWhatWaits) {
  {
    TextFile file(files, name, 80);
    file.create();
    appendLines(file, {"ONE", "TWO"});
    // Nothing is on the disk yet; the end of this block destroys the file, and that sends the two
    // lines out.
    EXPECT_EQ(directory.read("DATA.TXT"), "");
  }
  EXPECT_EQ(directory.read("DATA.TXT"), "ONE\r\nTWO\r\n");
}

TEST_F(TextFileWriteTest, ReadingAFileWritesItsLinesFirst) {
  TextFile file(files, name, 80);
  file.create();
  appendLines(file, {"ONE"});
  file.rewind();
  file.readNext();
  EXPECT_EQ(file.record().view().substr(0, 4), "ONE ");
}

// The lines given up by the write before a read are that read's failure, whichever way the
// line it finds is read: the usual line (the fast path) or one with a TAB (the plain path).
TEST_F(TextFileWriteTest, AWriteThatFailsBeforeAReadIsTheReadsFailure) {
  for (const char* first : {"OLD\r\n", "O\tLD\r\n"}) {
    SCOPED_TRACE(first);
    directory.write("DATA.TXT", first);
    TextFile file(files, name, 80);
    file.rewind();
    // The line only waits here, so the scripted failure falls on the write that the read below
    // sets off.
    appendLines(file, {"LOST"});
    calls.script = {{ENOSPC, 0, ""}};
    file.readNext();
    EXPECT_EQ(files.errorCode(), dosErrorOf(ENOSPC));
    // The read still delivers the old line despite the error; both variants begin with O.
    EXPECT_EQ(file.record().view().substr(0, 1), "O");
    file.close();
    // Closing does not try the given-up line again.
    EXPECT_EQ(directory.read("DATA.TXT"), first);
  }
}

struct FailureCase {
  const char* label;
  // The fields are the errno, the count of bytes taken when the errno is 0, and text another
  // writer adds right after them.
  ScriptedWrite failure;
  DeviceReason reason;
};

TEST_F(TextFileWriteTest, AFailedWriteIsAskedAboutAndARetryWritesTheLinesOnce) {
  const FailureCase cases[] = {
      {"a disk error", {EIO, 0, ""}, DeviceReason::generalFailure},
      {"a full disk", {ENOSPC, 0, ""}, DeviceReason::diskFull},
      {"a read-only disk", {EROFS, 0, ""}, DeviceReason::writeProtected},
      {"a device gone", {ENXIO, 0, ""}, DeviceReason::notReady},
      {"a short write", {0, 4, ""}, DeviceReason::diskFull},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    directory.write("DATA.TXT", "OLD\r\n");
    files.watchWith(&watch);
    // The watch outlives each case, so its failures are cleared to count one per case; names keeps
    // growing, which is why its last entry is the one checked.
    watch.failures.clear();
    watch.answers = {true};
    calls.script = {c.failure};
    TextFile file(files, name, 80);
    file.open();
    appendLines(file, {"ONE", "TWO"});
    files.writeAll();
    ASSERT_EQ(watch.failures.size(), 1u);
    EXPECT_EQ(watch.failures[0].operation, FileOperation::write);
    EXPECT_EQ(watch.failures[0].reason, c.reason);
    EXPECT_EQ(watch.failures[0].drive, 'C');
    EXPECT_EQ(watch.names.back(), "DATA.TXT");
    // For the short write, the four bytes "ONE\r" must be taken back before the retry, or ONE
    // would appear twice.
    EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\nONE\r\nTWO\r\n");
  }
}

TEST_F(TextFileWriteTest, AShortWriteIsCutBackToWhereItBegan) {
  directory.write("DATA.TXT", "OLD\r\n");
  // Six of the ten bytes go out, "ONE\r\nT", and the file is then cut back to the five bytes it
  // had before.
  calls.script = {{0, 6, ""}};
  TextFile file(files, name, 80);
  file.open();
  appendLines(file, {"ONE", "TWO"});
  files.writeAll();
  // With no watch set, a short write ends as accessDenied for the program, while the host error
  // kept is ENOSPC.
  EXPECT_EQ(files.errorCode(), DosError::accessDenied);
  EXPECT_EQ(dos.lastHostError(), ENOSPC);
  EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\n");
}

TEST_F(TextFileWriteTest, AFailedTakeBackIsAskedAboutAndARetryWritesOnlyTheRest) {
  directory.write("DATA.TXT", "OLD\r\n");
  files.watchWith(&watch);
  watch.answers = {true};
  calls.script = {{0, 6, ""}};
  // The cut fails once, so "ONE\r\nT" stays on the disk and the retry has to go on from there with
  // "WO\r\n".
  calls.truncateFailures = 1;
  TextFile file(files, name, 80);
  file.open();
  appendLines(file, {"ONE", "TWO"});
  files.writeAll();
  ASSERT_EQ(watch.failures.size(), 1u);
  // The question is about the failed cut, not the short write before it, which alone would give
  // diskFull.
  EXPECT_EQ(watch.failures[0].reason, DeviceReason::generalFailure);
  EXPECT_EQ(calls.writes.back(), "WO\r\n");
  EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\nONE\r\nTWO\r\n");
}

TEST_F(TextFileWriteTest, AFailedTakeBackWithoutAWatchLeavesItsError) {
  directory.write("DATA.TXT", "OLD\r\n");
  calls.script = {{0, 6, ""}};
  calls.truncateFailures = 1;
  TextFile file(files, name, 80);
  file.open();
  appendLines(file, {"ONE", "TWO"});
  files.writeAll();
  // The error of the failed cut replaces the ENOSPC that a short write leaves when its cut
  // succeeds.
  EXPECT_EQ(files.errorCode(), dosErrorOf(EIO));
  EXPECT_EQ(dos.lastHostError(), EIO);
}

TEST_F(TextFileWriteTest, AShortWriteFollowedByAnotherWritersLineIsLeft) {
  directory.write("DATA.TXT", "OLD\r\n");
  // Another writer's line lands behind the three bytes written. Cutting back to the start would
  // destroy that line, so the partial ONE stays.
  calls.script = {{0, 3, "OTHER\r\n"}};
  TextFile file(files, name, 80);
  file.open();
  appendLines(file, {"ONE"});
  files.writeAll();
  EXPECT_EQ(files.errorCode(), DosError::accessDenied);
  EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\nONEOTHER\r\n");
}

TEST_F(TextFileWriteTest, AFileGivenUpAtAFailureIsNotAskedAboutAgainAndTheOthersAreWritten) {
  FixedText otherName(60, "OTHER.TXT");
  files.watchWith(&watch);
  TextFile file(files, name, 80);
  TextFile other(files, otherName, 80);
  file.create();
  other.create();
  appendLines(file, {"LOST"});
  appendLines(other, {"KEPT"});
  calls.script = {{EIO, 0, ""}};
  // The watch has no answers, so its first question throws out of writeAll.
  EXPECT_THROW(files.writeAll(), AbortRun);
  // The lines of the failed file are gone by now, so this call asks nothing and the count of
  // failures stays at one.
  files.writeAll();
  EXPECT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(directory.read("DATA.TXT"), "");
  EXPECT_EQ(directory.read("OTHER.TXT"), "KEPT\r\n");
}

// Two files with lines pending, the first of them failing first.
class TwoFilesWriteTest : public TextFileWriteTest {
 protected:
  void SetUp() override {
    files.watchWith(&watch);
    file.create();
    other.create();
    appendLines(file, {"ONE"});
    appendLines(other, {"KEPT"});
  }

  // Members are built in the order declared, so the name must stand before the file constructed
  // from it.
  FixedText otherName{60, "OTHER.TXT"};
  TextFile file{files, name, 80};
  TextFile other{files, otherName, 80};
};

TEST_F(TwoFilesWriteTest, TheOtherFilesAreWrittenBeforeAFailureIsAskedAbout) {
  calls.script = {{EIO, 0, ""}};
  watch.answers = {true};
  std::string otherAtFailure;
  // Reads OTHER.TXT at the moment of the question, which shows that its line was written before
  // the watch was called.
  watch.atFailure = [&] { otherAtFailure = directory.read("OTHER.TXT"); };
  files.writeAll();
  EXPECT_EQ(otherAtFailure, "KEPT\r\n");
  EXPECT_EQ(directory.read("DATA.TXT"), "ONE\r\n");
}

TEST_F(TwoFilesWriteTest, AnotherFileFailingThenIsAskedAboutFirst) {
  // The first entry hits DATA.TXT and the second OTHER.TXT. The question about DATA.TXT waits
  // until the others are written, so the failure met on the way is asked about first.
  calls.script = {{EIO, 0, ""}, {ENOSPC, 0, ""}};
  watch.answers = {true, true};
  files.writeAll();
  EXPECT_EQ(watch.names, (std::vector<std::string>{"OTHER.TXT", "DATA.TXT"}));
  EXPECT_EQ(watch.failures[0].reason, DeviceReason::diskFull);
  EXPECT_EQ(watch.failures[1].reason, DeviceReason::generalFailure);
  EXPECT_EQ(directory.read("DATA.TXT"), "ONE\r\n");
  EXPECT_EQ(directory.read("OTHER.TXT"), "KEPT\r\n");
}

TEST_F(TwoFilesWriteTest, AnEndAtTheOtherFilesFailureLeavesTheLinesForTheLastWrite) {
  calls.script = {{EIO, 0, ""}, {EIO, 0, ""}};
  // The throw comes from the question about OTHER.TXT, before DATA.TXT was asked about, so only
  // the lines of OTHER.TXT are given up.
  EXPECT_THROW(files.writeAll(), AbortRun);
  EXPECT_EQ(watch.names, std::vector<std::string>{"OTHER.TXT"});
  // The script is used up, so the line still held for DATA.TXT now goes out without a question.
  files.writeAll();
  EXPECT_EQ(watch.names, std::vector<std::string>{"OTHER.TXT"});
  EXPECT_EQ(directory.read("DATA.TXT"), "ONE\r\n");
  EXPECT_EQ(directory.read("OTHER.TXT"), "");
}

TEST_F(TextFileWriteTest, AFullDeviceFailsTheWriteAndNothingElse) {
  // On Linux this device opens normally and refuses every write with ENOSPC, so the failure here
  // comes from the host and not from the script.
  FixedText fullName(60, "\\DEV\\FULL");
  TextFile full(files, fullName, 80);
  TextFile file(files, name, 80);
  full.empty();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  appendLines(full, {"LOST"});
  // The append only fills the buffer, so the full device cannot show yet.
  EXPECT_EQ(files.errorCode(), DosError::noError);
  file.create();
  appendLines(file, {"KEPT"});
  files.watchWith(&watch);
  EXPECT_THROW(files.writeAll(), AbortRun);
  ASSERT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(watch.failures[0].reason, DeviceReason::diskFull);
  EXPECT_EQ(watch.names[0], "\\DEV\\FULL");
  // A failed write gives up the lines but leaves the file open.
  EXPECT_TRUE(full.isOpen());
  EXPECT_EQ(directory.read("DATA.TXT"), "KEPT\r\n");
}

TEST_F(TextFileWriteTest, TheDriveOfTheNameIsTheDriveOfTheFailure) {
  // A lower-case letter is reported in upper case; a name without a drive, or with a digit before
  // the colon, counts as drive C.
  for (const auto& [dosName, drive] : {std::pair{"a:DATA.TXT", 'A'}, std::pair{"D:\\X", 'D'},
                                       std::pair{"DATA.TXT", 'C'}, std::pair{"1:X", 'C'}}) {
    EXPECT_EQ(driveOf(dosName), drive) << dosName;
  }
}

}  // namespace
}  // namespace tkrx
