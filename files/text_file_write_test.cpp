// Appends through the file's buffer, the failures of a disk and the watch that answers them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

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

TEST_F(TextFileWriteTest, LinesGoOutInWritesOfWholeLinesOfAtMost64KiB) {
  TextFile file(files, name, 80);
  file.create();
  const std::string line(77, 'q');
  for (int n = 0; n < 2000; ++n) {
    file.record().store(line);
    file.append();
  }
  EXPECT_EQ(calls.writes.size(), 2u);  // 2000 lines of 79 bytes: 829 fill a buffer
  files.writeAll();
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
    appendLines(file, {"LOST"});
    calls.script = {{ENOSPC, 0, ""}};
    file.readNext();
    EXPECT_EQ(files.errorCode(), dosErrorOf(ENOSPC));
    EXPECT_EQ(file.record().view().substr(0, 1), "O");
    file.close();
    EXPECT_EQ(directory.read("DATA.TXT"), first);
  }
}

struct FailureCase {
  const char* label;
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
    EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\nONE\r\nTWO\r\n");
  }
}

TEST_F(TextFileWriteTest, AShortWriteIsCutBackToWhereItBegan) {
  directory.write("DATA.TXT", "OLD\r\n");
  calls.script = {{0, 6, ""}};
  TextFile file(files, name, 80);
  file.open();
  appendLines(file, {"ONE", "TWO"});
  files.writeAll();
  EXPECT_EQ(files.errorCode(), DosError::accessDenied);
  EXPECT_EQ(dos.lastHostError(), ENOSPC);
  EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\n");
}

TEST_F(TextFileWriteTest, AFailedTakeBackIsAskedAboutAndARetryWritesOnlyTheRest) {
  directory.write("DATA.TXT", "OLD\r\n");
  files.watchWith(&watch);
  watch.answers = {true};
  calls.script = {{0, 6, ""}};
  calls.truncateFailures = 1;
  TextFile file(files, name, 80);
  file.open();
  appendLines(file, {"ONE", "TWO"});
  files.writeAll();
  ASSERT_EQ(watch.failures.size(), 1u);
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
  EXPECT_EQ(files.errorCode(), dosErrorOf(EIO));
  EXPECT_EQ(dos.lastHostError(), EIO);
}

TEST_F(TextFileWriteTest, AHistoryWriteWhoseTakeBackFailsIsCutBackByItsJournalAndRetried) {
  for (const int failures : {1, 2}) {
    SCOPED_TRACE(failures);
    directory.write("DATA.TXT", "OLD\r\n");
    files.watchWith(&watch);
    watch.answers = {true};
    watch.failures.clear();
    calls.script = {{0, 6, ""}};
    calls.truncateFailures = failures;
    TextFile file(files, name, 80);
    file.openOrMake();
    appendLines(file, {"ONE", "TWO"});
    files.writeAll();
    EXPECT_EQ(watch.failures.size(), 1u);
    EXPECT_EQ(directory.read("DATA.TXT"), "OLD\r\nONE\r\nTWO\r\n");
    EXPECT_EQ(directory.read("DATA.JNL"), "0000000000000000000 0000000000000000000\n");
  }
}

// Lines "KEY TEXT" ordered by their numbers.
class NumberOrder final : public LineOrder {
 public:
  std::optional<std::int64_t> keyOf(std::string_view line) const override {
    return std::stoll(std::string(line.substr(0, line.find(' '))));
  }
};

TEST_F(TextFileWriteTest, RepeatsLeftOutAreLinesTheFileHoldsOrTheWriteHadBefore) {
  directory.write("DATA.TXT", "1 old\r\n2 kept\r\n2 same\r\n");
  const NumberOrder order;
  TextFile file(files, name, 80);
  file.openOrMake();
  file.leaveOutRepeats(&order);
  appendLines(file, {"2 same", "2 other", "3 new", "3 new"});
  files.writeAll();
  EXPECT_EQ(directory.read("DATA.TXT"), "1 old\r\n2 kept\r\n2 same\r\n2 other\r\n3 new\r\n");
  appendLines(file, {"3 new", "2 same", "4 next", "1 old"});
  files.writeAll();
  EXPECT_EQ(directory.read("DATA.TXT"),
            "1 old\r\n2 kept\r\n2 same\r\n2 other\r\n3 new\r\n4 next\r\n");
}

TEST_F(TextFileWriteTest, AWriteOfRepeatsOnlyWritesNothing) {
  directory.write("DATA.TXT", "1 old\r\n");
  const NumberOrder order;
  TextFile file(files, name, 80);
  file.openOrMake();
  file.leaveOutRepeats(&order);
  appendLines(file, {"1 old"});
  files.writeAll();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  EXPECT_EQ(directory.read("DATA.TXT"), "1 old\r\n");
  EXPECT_TRUE(calls.writes.empty());
}

TEST_F(TextFileWriteTest, AShortWriteFollowedByAnotherWritersLineIsLeft) {
  directory.write("DATA.TXT", "OLD\r\n");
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
  EXPECT_THROW(files.writeAll(), AbortRun);
  files.writeAll();
  EXPECT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(directory.read("DATA.TXT"), "");
  EXPECT_EQ(directory.read("OTHER.TXT"), "KEPT\r\n");
}

// Two files with lines waiting, the first of them failing first.
class TwoFilesWriteTest : public TextFileWriteTest {
 protected:
  void SetUp() override {
    files.watchWith(&watch);
    file.create();
    other.create();
    appendLines(file, {"ONE"});
    appendLines(other, {"KEPT"});
  }

  FixedText otherName{60, "OTHER.TXT"};
  TextFile file{files, name, 80};
  TextFile other{files, otherName, 80};
};

TEST_F(TwoFilesWriteTest, TheOtherFilesAreWrittenBeforeAFailureIsAskedAbout) {
  calls.script = {{EIO, 0, ""}};
  watch.answers = {true};
  std::string otherAtFailure;
  watch.atFailure = [&] { otherAtFailure = directory.read("OTHER.TXT"); };
  files.writeAll();
  EXPECT_EQ(otherAtFailure, "KEPT\r\n");
  EXPECT_EQ(directory.read("DATA.TXT"), "ONE\r\n");
}

TEST_F(TwoFilesWriteTest, AnotherFileFailingThenIsAskedAboutFirst) {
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
  EXPECT_THROW(files.writeAll(), AbortRun);
  EXPECT_EQ(watch.names, std::vector<std::string>{"OTHER.TXT"});
  files.writeAll();
  EXPECT_EQ(watch.names, std::vector<std::string>{"OTHER.TXT"});
  EXPECT_EQ(directory.read("DATA.TXT"), "ONE\r\n");
  EXPECT_EQ(directory.read("OTHER.TXT"), "");
}

TEST_F(TextFileWriteTest, AFullDeviceFailsTheWriteAndNothingElse) {
  FixedText fullName(60, "\\DEV\\FULL");
  TextFile full(files, fullName, 80);
  TextFile file(files, name, 80);
  full.empty();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  appendLines(full, {"LOST"});
  EXPECT_EQ(files.errorCode(), DosError::noError);
  file.create();
  appendLines(file, {"KEPT"});
  files.watchWith(&watch);
  EXPECT_THROW(files.writeAll(), AbortRun);
  ASSERT_EQ(watch.failures.size(), 1u);
  EXPECT_EQ(watch.failures[0].reason, DeviceReason::diskFull);
  EXPECT_EQ(watch.names[0], "\\DEV\\FULL");
  EXPECT_TRUE(full.isOpen());
  EXPECT_EQ(directory.read("DATA.TXT"), "KEPT\r\n");
}

TEST_F(TextFileWriteTest, TheDriveOfTheNameIsTheDriveOfTheFailure) {
  for (const auto& [dosName, drive] : {std::pair{"a:DATA.TXT", 'A'}, std::pair{"D:\\X", 'D'},
                                       std::pair{"DATA.TXT", 'C'}, std::pair{"1:X", 'C'}}) {
    EXPECT_EQ(driveOf(dosName), drive) << dosName;
  }
}

TEST_F(TextFileWriteTest, OpenOrMakeMakesAMissingFileAndNeverCutsOne) {
  TextFile file(files, name, 80);
  file.openOrMake();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(directory.read("DATA.TXT"), "");
  file.close();
  directory.write("DATA.TXT", "KEEP\r\n");
  file.openOrMake();
  appendLines(file, {"MORE"});
  file.close();
  EXPECT_EQ(directory.read("DATA.TXT"), "KEEP\r\nMORE\r\n");
}

struct LastLineCase {
  const char* name;
  std::string before;
  std::string after;
};

void PrintTo(const LastLineCase& c, std::ostream* out) {
  *out << c.name;
}

class LastLineTest : public TextFileWriteTest,
                     public ::testing::WithParamInterface<LastLineCase> {};

// A last line without its line end (another program's, or one a kill cut short) is never
// joined to the first line a run adds to a file it keeps.
TEST_P(LastLineTest, TheFirstLineAddedStartsALineOfItsOwn) {
  directory.write("DATA.TXT", GetParam().before);
  TextFile file(files, name, 80);
  file.openOrMake();
  appendLines(file, {"NEW", "NEXT"});
  files.writeAll();
  appendLines(file, {"LAST"});
  file.close();
  EXPECT_EQ(directory.read("DATA.TXT"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LastLineTest,
    ::testing::Values(
        LastLineCase{"Missing", "", "NEW\r\nNEXT\r\nLAST\r\n"},
        LastLineCase{"Ended", "OLD\r\n", "OLD\r\nNEW\r\nNEXT\r\nLAST\r\n"},
        LastLineCase{"EndedByLineFeed", "OLD\n", "OLD\nNEW\r\nNEXT\r\nLAST\r\n"},
        LastLineCase{"Unended", "OLD\r\n\"T1\",5", "OLD\r\n\"T1\",5\r\nNEW\r\nNEXT\r\nLAST\r\n"},
        LastLineCase{"UnendedAfterCarriageReturn", "OLD\r", "OLD\r\r\nNEW\r\nNEXT\r\nLAST\r\n"},
        LastLineCase{"EndedByCtrlZ", "OLD\r\n\x1a", "OLD\r\n\x1aNEW\r\nNEXT\r\nLAST\r\n"}),
    [](const ::testing::TestParamInfo<LastLineCase>& test) { return test.param.name; });

// An output is made anew or emptied by its run: what it held before is gone, unended or not.
TEST_F(TextFileWriteTest, AFileMadeAnewOrEmptiedTakesItsLinesFromTheStart) {
  for (void (TextFile::*start)() : {&TextFile::create, &TextFile::empty}) {
    directory.write("DATA.TXT", "OLD");
    TextFile file(files, name, 80);
    (file.*start)();
    appendLines(file, {"NEW"});
    file.close();
    EXPECT_EQ(directory.read("DATA.TXT"), "NEW\r\n");
  }
}

TEST_F(TextFileWriteTest, ASecondNameOfAnOpenFileIsRefused) {
  directory.write("DATA.TXT", "KEEP\r\n");
  std::filesystem::create_hard_link("DATA.TXT", "LINK.TXT");
  FixedText linkName(60, "LINK.TXT");
  FixedText otherName(60, "OTHER.TXT");
  TextFile file(files, name, 80);
  TextFile link(files, linkName, 80);
  TextFile other(files, otherName, 80);
  EXPECT_TRUE(file.namesSameFileAs(link));
  EXPECT_FALSE(file.namesSameFileAs(other));
  file.open();
  link.open();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  link.create();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(directory.read("DATA.TXT"), "KEEP\r\n");
}

TEST_F(TextFileWriteTest, TwoSpellingsOfAMissingFileNameOneFile) {
  FixedText otherName(60, ".\\data.txt");
  TextFile file(files, name, 80);
  TextFile other(files, otherName, 80);
  EXPECT_TRUE(file.namesSameFileAs(other));
}

// Names looked up once are compared by path first, then by the identity of a file that exists.
TEST(NameTargetTest, LeadsToSameFileByPathOrIdentity) {
  const FileIdentity one{1, 10};
  const FileIdentity two{1, 20};
  const struct {
    NameTarget left;
    NameTarget right;
    bool same;
  } cases[] = {
      {{"/d/A.TXT", std::nullopt}, {"/d/A.TXT", std::nullopt}, true},
      {{"/d/A.TXT", one}, {"/d/B.TXT", one}, true},
      {{"/d/A.TXT", one}, {"/d/B.TXT", two}, false},
      {{"/d/A.TXT", std::nullopt}, {"/d/B.TXT", std::nullopt}, false},
      {{"/d/A.TXT", std::nullopt}, {"/d/B.TXT", one}, false},
      {{"/d/A.TXT", one}, {"/d/B.TXT", std::nullopt}, false},
  };
  for (const auto& [left, right, same] : cases) {
    EXPECT_EQ(leadsToSameFile(left, right), same) << left.fullPath << " " << right.fullPath;
  }
}

}  // namespace
}  // namespace tkrx
