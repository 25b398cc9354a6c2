/*
 * Puts text files on disk through opening, reading, writing and closing, and checks the records,
 * the DOS error codes and the bytes left behind. The TextFile objects of a test share one
 * FileTable, which holds the error code and the list of open files, so a code must be checked
 * before the next call replaces it. Reading goes by rewind, then readNext until atEnd. Appended
 * lines may stay pending in memory, so the tests call writeAll before they look for them on disk.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

// Runs body in a child process, for limits and identities the test process must not take on.
int exitStatusInChild(const std::function<int()>& body) {
  // The child gets a copy of the test's objects, and what it changes in them is lost to the
  // parent. Its answer comes back only as an exit status, of which 8 bits arrive, so body must
  // return 0 to 255.
  const pid_t child = fork();
  if (child == 0) {
    // _exit leaves at once, so the child neither goes on with the remaining tests nor flushes
    // output buffers copied from the parent.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status; -1 cannot be mistaken for one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TextFileTest : public ::testing::Test {
 protected:
  // A record's view always has the full record length, filled with blanks, so expected text gets
  // the same filling before it is compared.
  std::string padded(std::string_view text, int width = 80) const {
    return std::string(FixedText(width, text).view());
  }

  // The program's reading loop: rewind, then readNext until atEnd.
  std::vector<std::string> linesOf(TextFile& file) {
    std::vector<std::string> lines;
    file.rewind();
    // The end is asked for before the first read, so a file without lines gives an empty list. A
    // rewind that fails to open the file leaves atEnd true as well, and the loop still ends.
    while (!file.atEnd()) {
      file.readNext();
      lines.emplace_back(file.record().view());
    }
    return lines;
  }

  TestDirectory directory;
  // Declared before files, which is built on it and must be destroyed first.
  DosFileSystem dos;
  FileTable files{dos};
  FixedText name{60, "DATA.TXT"};
};

struct ReadCase {
  const char* label;
  std::string bytes;
  int recordLength;
  // Written without the filling blanks; the test pads each line to recordLength.
  std::vector<std::string> lines;
};

TEST_F(TextFileTest, ReadsLinesByTheRulesOfDosTextFiles) {
  // A CR moves back without erasing: in ABCDEF, CR, XY the last two overwrite A and B, giving
  // XYCDEF. A TAB moves to the next multiple of 8, so the C of AB, TAB, C lands after 8 columns.
  // With a record of 10, a TAB after 9 characters moves to column 16, and the Z behind it is
  // dropped. Literals are split after \x1A where a hex digit such as B follows, as the escape
  // would swallow it.
  const ReadCase cases[] = {
      {"no line end after the last line", "A\r\nB", 80, {"A", "B"}},
      {"Ctrl-Z ends the file",
       "A\r\n\x1A"
       "B\r\n",
       80,
       {"A"}},
      {"Ctrl-Z inside a line",
       "AB\x1A"
       "CD\r\n",
       80,
       {"AB"}},
      {"CR goes back to column 1", "ABCDEF\rXY\n", 80, {"XYCDEF"}},
      {"a lone LF ends a line", "A\nB\n", 80, {"A", "B"}},
      {"empty lines", "\r\n\r\nX", 80, {"", "", "X"}},
      {"tabs to multiples of 8", "\tX\r\nAB\tC\r\n", 80, {"        X", "AB      C"}},
      {"a tab at the record's end", "123456789\tZ\r\n", 10, {"123456789"}},
      {"a tab past the record's end", "123456789Z\tQ\r\n", 10, {"123456789Z"}},
      {"CR inside a line that ends in CR LF", "ABC\rX\r\n", 80, {"XBC"}},
      {"Ctrl-Z right after a line feed", "A\n\x1A\r\nB\r\n", 80, {"A"}},
      {"a line longer than the record",
       std::string(90, 'x') + "\r\nNEXT\r\n",
       80,
       {std::string(80, 'x'), "NEXT"}},
      {"CR beyond the scratch line",
       std::string(600, 'a') + "\rXY\r\n",
       80,
       {"XY" + std::string(78, 'a')}},
      {"a line of 100,000 bytes",
       std::string(100000, 'y') + "\r\nTAIL",
       76,
       {std::string(76, 'y'), "TAIL"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    directory.write("DATA.TXT", c.bytes);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) {
      expected.push_back(padded(line, c.recordLength));
    }
    TextFile file(files, name, c.recordLength);
    EXPECT_EQ(linesOf(file), expected);
    // One read past the end reports it and leaves the last line in the record.
    file.readNext();
    EXPECT_EQ(files.errorCode(), DosError::endOfFile);
    EXPECT_EQ(file.record().view(), expected.back());
  }
}

TEST_F(TextFileTest, RewindOnAFileWithoutLinesGivesEndOfFile) {
  for (const std::string bytes : {"",
                                  "\x1A"
                                  "A\r\n"}) {
    directory.write("DATA.TXT", bytes);
    TextFile file(files, name, 80);
    // Having no line is reported as an error, yet the file stays open, unlike after a rewind that
    // finds no file.
    file.rewind();
    EXPECT_EQ(files.errorCode(), DosError::endOfFile);
    EXPECT_TRUE(file.atEnd());
    EXPECT_TRUE(file.isOpen());
  }
}

TEST_F(TextFileTest, ReadNextNeedsARewind) {
  directory.write("DATA.TXT", "A\r\n");
  TextFile file(files, name, 80);
  file.record().store("KEEP");
  file.readNext();
  EXPECT_EQ(files.errorCode(), DosError::recordNotAvailable);
  // Opening sets the code back to noError, so the second recordNotAvailable must come from the
  // second readNext: an open file still has no reading place until rewind.
  file.open();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  file.readNext();
  EXPECT_EQ(files.errorCode(), DosError::recordNotAvailable);
  EXPECT_EQ(file.record().view(), padded("KEEP"));
}

TEST_F(TextFileTest, RewindStartsAgainAtTheFirstLine) {
  directory.write("DATA.TXT", "ONE\r\nTWO\r\n");
  TextFile file(files, name, 80);
  file.rewind();
  file.readNext();
  file.readNext();
  EXPECT_EQ(file.record().view(), padded("TWO"));
  file.rewind();
  file.readNext();
  EXPECT_EQ(file.record().view(), padded("ONE"));
  // TWO was the last line, so the end had been reached; rewind has to clear that too.
  EXPECT_FALSE(file.atEnd());
}

TEST_F(TextFileTest, AtEndLeavesTheErrorCode) {
  TextFile file(files, name, 80);
  directory.write("DATA.TXT", "");
  file.rewind();
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(files.errorCode(), DosError::endOfFile);
  // The rewind left the file open. Opening the same object again is accepted and only clears the
  // code; fileAlreadyOpen is for another object or for create.
  file.open();
  EXPECT_EQ(files.errorCode(), DosError::noError);
}

TEST_F(TextFileTest, AnInvalidNameOpensAndCreatesNothing) {
  name.store("A B");
  TextFile file(files, name, 80);
  file.create();
  EXPECT_EQ(files.errorCode(), DosError::invalidData);
  file.open();
  EXPECT_EQ(files.errorCode(), DosError::invalidData);
  EXPECT_FALSE(file.isOpen());
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST_F(TextFileTest, AnEmptyNamePassesTheCheckButNamesNoFile) {
  name.store("");
  TextFile file(files, name, 80);
  // Rewind opens a closed file by itself, so the failed lookup shows up as its error.
  file.rewind();
  EXPECT_EQ(files.errorCode(), DosError::fileNotFound);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(TextFileTest, OpensAFileWhateverTheCaseOfItsName) {
  directory.write("data.txt", "LINE\r\n");
  TextFile file(files, name, 80);
  EXPECT_EQ(linesOf(file), std::vector{padded("LINE")});
}

TEST_F(TextFileTest, TheNameIsReadAtEachOpen) {
  directory.write("OTHER.TXT", "OTHER\r\n");
  TextFile file(files, name, 80);
  // Stored after the TextFile was built and still seen, so the object refers to the caller's
  // FixedText, which must outlive it.
  name.store("OTHER.TXT");
  EXPECT_EQ(linesOf(file), std::vector{padded("OTHER")});
}

struct MissingCase {
  const char* dosName;
  DosError error;
};

// The error tells how far the lookup got: fileNotFound when the directory exists, pathNotFound
// when a part before the last is missing or, like PLAIN, is no directory.
TEST_F(TextFileTest, MissingFilesAndDirectoriesAreNeverMade) {
  std::filesystem::create_directory("sub");
  directory.write("PLAIN", "");
  const MissingCase cases[] = {
      {"MISSING.TXT", fileNotFound},
      {"SUB\\MISSING.TXT", fileNotFound},
      {"NODIR\\DATA.TXT", pathNotFound},
      {"PLAIN\\DATA.TXT", pathNotFound},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.dosName);
    name.store(c.dosName);
    TextFile file(files, name, 80);
    file.open();
    EXPECT_EQ(files.errorCode(), c.error);
    file.empty();
    EXPECT_EQ(files.errorCode(), c.error);
    file.append();
    EXPECT_EQ(files.errorCode(), c.error);
    EXPECT_FALSE(file.isOpen());
  }
  // An iterator equal to the end iterator means that the directory is empty, so no call made
  // SUB\MISSING.TXT.
  EXPECT_EQ(std::filesystem::directory_iterator("sub"), std::filesystem::directory_iterator());
  name.store("NODIR\\DATA.TXT");
  TextFile file(files, name, 80);
  // Create may make a file, but not the directory it would lie in.
  file.create();
  EXPECT_EQ(files.errorCode(), DosError::pathNotFound);
}

TEST_F(TextFileTest, AFileIsOpenOnceWhateverItsSpelling) {
  directory.write("data.txt", "KEEP\r\n");
  FixedText otherName(60, ".\\DATA.TXT");
  TextFile first(files, name, 80);
  TextFile second(files, otherName, 80);
  first.open();
  second.open();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  EXPECT_FALSE(second.isOpen());
  second.create();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  EXPECT_FALSE(second.isOpen());
  EXPECT_TRUE(first.isOpen());
  EXPECT_EQ(directory.read("data.txt"), "KEEP\r\n");
  ASSERT_EQ(files.openFiles().size(), 1u);
  // The table keeps the name as the disk spells it, not as the program asked for it.
  EXPECT_EQ(files.openFiles()[0].fullPath, std::filesystem::canonical("data.txt").string());
}

TEST_F(TextFileTest, CreateLeavesAFileThatIsOpenAlready) {
  directory.write("DATA.TXT", "OLD\r\n");
  TextFile file(files, name, 80);
  file.empty();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  file.record().store("NEW");
  file.append();
  // NEW may still be pending here. The refused create must neither drop that line nor close the
  // file, as the bytes after writeAll show.
  file.create();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  EXPECT_TRUE(file.isOpen());
  files.writeAll();
  EXPECT_EQ(directory.read("DATA.TXT"), "NEW\r\n");
}

TEST_F(TextFileTest, CreateCutsAnExistingFileOrMakesANewOne) {
  directory.write("DATA.TXT", "OLD\r\n");
  FixedText newName(60, "NEW.TXT");
  TextFile existing(files, name, 80);
  TextFile made(files, newName, 80);
  existing.create();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  made.create();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  EXPECT_TRUE(existing.isOpen() && made.isOpen());
  EXPECT_TRUE(existing.atEnd());
  EXPECT_EQ(directory.read("DATA.TXT"), "");
  EXPECT_EQ(directory.read("NEW.TXT"), "");
}

TEST_F(TextFileTest, AppendWritesTheRecordWithoutTrailingBlanks) {
  TextFile file(files, name, 80);
  file.create();
  for (const char* text : {"ABC", "", "  LEAD  AND  INNER  "}) {
    file.record().store(text);
    file.append();
    EXPECT_EQ(files.errorCode(), DosError::noError);
  }
  // The three short lines are still held in memory; writeAll puts them on disk.
  EXPECT_EQ(directory.read("DATA.TXT"), "");
  files.writeAll();
  EXPECT_EQ(directory.read("DATA.TXT"), "ABC\r\n\r\n  LEAD  AND  INNER\r\n");
}

// Lines written straight among the pending ones against the same texts appended: short, exactly
// the record's width, cut just after a blank or after several, and enough of them that some
// come near the end of the pending lines' buffer and take the other way.
TEST_F(TextFileTest, AppendWrittenAsAppend) {
  constexpr int width = 20;
  constexpr std::size_t most = 40;
  const FixedText writtenName{60, "WRITTEN.TXT"};
  const FixedText appendedName{60, "APPENDED.TXT"};
  TextFile written(files, writtenName, width);
  TextFile appended(files, appendedName, width);
  written.create();
  appended.create();
  // The cut to the record's width comes before trailing blanks are dropped: 19 X's, a blank and Y
  // are cut at 20 to 19 X's and a blank, which leaves 19 X's.
  const std::vector<std::string> fixed = {"",
                                          "A",
                                          "ABC DEF",
                                          std::string(width, 'X'),
                                          std::string(width - 1, 'X') + " Y",
                                          std::string(width - 3, 'X') + "    YZ",
                                          std::string(width + 1, 'X'),
                                          std::string(most, 'Z')};
  // A fixed seed, so that a failing pass number can be run again with the same texts.
  std::mt19937 random(64);
  std::uniform_int_distribution<std::size_t> lengths(0, most);
  std::uniform_int_distribution<int> letters(0, 3);
  for (int i = 0; i < 6000; ++i) {
    std::string text = fixed[static_cast<std::size_t>(i) % fixed.size()];
    if (i % 2 == 1) {
      text.assign(lengths(random), 'x');
      for (char& c : text) {
        c = letters(random) == 0 ? ' ' : 'Q';
      }
      // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole text is erased.
      text.erase(text.find_last_not_of(' ') + 1);
    }
    // The writer may put down at most the 40 characters promised by the template argument, and
    // returns the place after its last one, which gives the length.
    written.appendWritten<most>(
        [&](char* out) { return std::copy(text.begin(), text.end(), out); });
    appended.append(text);
    ASSERT_EQ(files.errorCode(), DosError::noError) << i;
  }
  files.writeAll();
  const std::string expected = directory.read("APPENDED.TXT");
  // Guards the amount written: with fewer or shorter lines the end of the buffer might not be met,
  // and the other way would go untried.
  EXPECT_GT(expected.size(), std::size_t{64 * 1024});
  EXPECT_EQ(directory.read("WRITTEN.TXT"), expected);
}

TEST_F(TextFileTest, EmptyCutsAnOpenFileAndKeepsItOpen) {
  directory.write("DATA.TXT", "OLD\r\n");
  TextFile file(files, name, 80);
  file.rewind();
  file.empty();
  EXPECT_EQ(files.errorCode(), DosError::noError);
  EXPECT_TRUE(file.isOpen());
  // The cut reaches the disk at once, without a writeAll.
  EXPECT_EQ(directory.read("DATA.TXT"), "");
  file.rewind();
  EXPECT_EQ(files.errorCode(), DosError::endOfFile);
}

TEST_F(TextFileTest, AReadOnlyFileIsReadButNotWritten) {
  directory.write("DATA.TXT", "LINE\r\n");
  // After the child changes its user it counts among the others, who need the execute right to
  // reach a file in this directory.
  std::filesystem::permissions(
      directory.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  std::filesystem::permissions(
      "DATA.TXT", std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  const int status = exitStatusInChild([&] {
    // The superuser may write anything, so the child gives up its rights.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      return 100;
    }
    TextFile file(files, name, 80);
    file.rewind();
    file.readNext();
    if (files.errorCode() != noError || file.record().view() != padded("LINE")) {
      return 101;
    }
    file.append();
    const int appendError = files.errorCode();
    file.empty();
    // Packs both codes into one exit status: append and empty each giving 5 makes 5 * 10 + 5 = 55.
    return appendError * 10 + files.errorCode();
  });
  EXPECT_EQ(status, 55);
  EXPECT_EQ(directory.read("DATA.TXT"), "LINE\r\n");
}

TEST_F(TextFileTest, ClosingLeavesTheTableOfOpenFiles) {
  directory.write("DATA.TXT", "LINE\r\n");
  {
    TextFile file(files, name, 80);
    file.open();
    ASSERT_EQ(files.openFiles().size(), 1u);
  }
  // The destructor at the end of the block closed the file and took it off the table.
  EXPECT_TRUE(files.openFiles().empty());
  TextFile file(files, name, 80);
  file.rewind();
  file.close();
  EXPECT_FALSE(file.isOpen());
  EXPECT_TRUE(file.atEnd());
  // Closing also forgets the reading place, so another rewind is needed before a line can be read.
  file.readNext();
  EXPECT_EQ(files.errorCode(), DosError::recordNotAvailable);
}

}  // namespace
}  // namespace tkrx
