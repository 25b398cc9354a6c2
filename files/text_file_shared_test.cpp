// Files that other runs append to as well: made when missing and never cut, their last line
// ended before the first line added, their journal, and the repeats left out of them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "files/text_file.h"
#include "files/text_file_write_test_support.h"
#include "platform/dos/append_journal.h"
#include "platform/dos/errors.h"

namespace tkrx {
namespace {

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
    EXPECT_EQ(directory.read("DATA.JNL"), journalText({}));
  }
}

TEST_F(TextFileWriteTest, RepeatsLeftOutAreLinesTheFileHoldsOrTheWriteHadBefore) {
  directory.write("DATA.TXT", "1 old\r\n2 kept\r\n2 same\r\n");
  TextFile file(files, name, 80);
  file.openOrMake();
  file.leaveOutRepeats(Repeats::leftOut);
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
  TextFile file(files, name, 80);
  file.openOrMake();
  file.leaveOutRepeats(Repeats::leftOut);
  appendLines(file, {"1 old"});
  files.writeAll();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  EXPECT_EQ(directory.read("DATA.TXT"), "1 old\r\n");
  EXPECT_TRUE(calls.writes.empty());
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

}  // namespace
}  // namespace tkrx
