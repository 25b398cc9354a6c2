/*
 * Compares the two ways LineReader has of reading a line, calling readLinePlain and readLineWords
 * directly. Random files are first read by the plain path and held against the records that
 * reading_rules expects. The plain path then leads a second walk, in which the fast path is tried
 * at each line start and must agree wherever it takes the line. A table of fixed lines pins down
 * which ones the fast path takes and which it leaves.
 */
#include "files/line_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "files/reading_rules_test_support.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/dos/path.h"
#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

// The line read's two twins on their own. A TextFile sends the plain path only the lines the
// fast one leaves, so only here is the plain path held to the rules on every line, and the
// fast path to the plain one on each line it takes.
class LineReaderTest : public ::testing::Test {
 protected:
  // Opens DATA.TXT holding the bytes.
  int openWith(const std::string& bytes) {
    directory.write("DATA.TXT", bytes);
    const DosResult<int> opened = dos.open(hostPathOf("DATA.TXT"), OpenFor::reading);
    // EXPECT, not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(opened.ok());
    return opened.value;
  }

  TestDirectory directory;
  DosFileSystem dos;
  FileTable files{dos};
  // A LineReader keeps references to the table and to this name, so both must outlive it.
  FixedText name{60, "DATA.TXT"};
};

// Random lines of the near-blank bytes, line ends, TABs and Ctrl-Z.
std::string randomLines(std::mt19937& random) {
  const std::string usual = "ABC xyz 0123456789.";
  const std::string ends = "\r\n\n\t";
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> odds(0, 15);
  std::uniform_int_distribution<std::size_t> lengths(0, 400);
  std::string bytes(lengths(random), ' ');
  for (char& c : bytes) {
    const int odd = odds(random);
    // Of the 16 values, 0 picks a near-blank byte, 1 to 3 a byte of ends and 4 to 15 a usual one.
    // LF stands twice in ends, so it comes up as often as CR and TAB together.
    c = odd == 0
            ? static_cast<char>(
                  nearBlankBytes[static_cast<std::size_t>(anyByte(random)) % nearBlankBytes.size()])
        : odd <= 3 ? ends[static_cast<std::size_t>(anyByte(random)) % ends.size()]
                   : usual[static_cast<std::size_t>(anyByte(random)) % usual.size()];
  }
  return bytes;
}

TEST_F(LineReaderTest, ThePlainPathReadsEveryLineByTheRules) {
  // A fixed seed repeats the same cases, so the case number in a failure message can be found
  // again.
  std::mt19937 random(19);
  for (int i = 0; i < 300; ++i) {
    const std::string bytes = randomLines(random);
    for (const int recordLength : {1, 8, 76, 255}) {
      // A new reader for each file: its scratch line is sized from the record length, and bytes
      // read ahead from the previous contents must not be served for this one.
      LineReader reader(files, name, recordLength);
      const int handle = openWith(bytes);
      FixedText record(recordLength);
      std::vector<std::string> records;
      std::int64_t at = 0;
      // The walk ends when nothing is taken, which is at the end of the file or in front of a
      // Ctrl-Z. The caller keeps the position: taken includes the line end, so adding it gives the
      // next start.
      for (LineRead line = reader.readLinePlain(handle, at, record); line.taken > 0;
           line = reader.readLinePlain(handle, at, record)) {
        ASSERT_EQ(line.error, noError);
        records.emplace_back(record.view());
        at += line.taken;
      }
      dos.close(handle);
      ASSERT_EQ(records, reading_rules::expectedRecords(bytes, recordLength))
          << "case " << i << ", record length " << recordLength;
    }
  }
}

TEST_F(LineReaderTest, TheFastPathTakesALineAsThePlainPathDoes) {
  std::mt19937 random(20);
  int taken = 0;
  for (int i = 0; i < 300; ++i) {
    const std::string bytes = randomLines(random);
    for (const int recordLength : {1, 8, 76, 255}) {
      LineReader reader(files, name, recordLength);
      const int handle = openWith(bytes);
      FixedText plainRecord(recordLength);
      FixedText fastRecord(recordLength);
      std::int64_t at = 0;
      // The plain path sets the pace, since it takes every line; the fast path may return 0 at any
      // of them, and then there is nothing to compare.
      for (LineRead line = reader.readLinePlain(handle, at, plainRecord); line.taken > 0;
           line = reader.readLinePlain(handle, at, plainRecord)) {
        const std::string_view rest = std::string_view(bytes).substr(static_cast<std::size_t>(at));
        if (const std::size_t fast = LineReader::readLineWords(rest, fastRecord); fast > 0) {
          ++taken;
          ASSERT_EQ(static_cast<std::int64_t>(fast), line.taken) << "case " << i << " at " << at;
          ASSERT_EQ(fastRecord.view(), plainRecord.view()) << "case " << i << " at " << at;
        }
        at += line.taken;
      }
      dos.close(handle);
    }
  }
  // The comparison means something only when the fast path takes lines.
  EXPECT_GT(taken, 1000);
}

struct FastCase {
  const char* label;
  std::string bytes;
  int recordLength;
  // The bytes taken, 0 for a line left to the plain path.
  std::size_t taken;
};

TEST_F(LineReaderTest, TheFastPathTakesTheUsualLineAndLeavesEveryOther) {
  // Without a TAB in the record's width, the fast path takes the whole line even when it is wider
  // than the record: 12 letters and CR LF give 14 for a record of 4. With a record of 10, a TAB at
  // index 10 is past the width and the line is taken, but one at index 8 leaves it to the plain
  // path. A CR as the last byte at hand is left too, as the byte after it is not known.
  const FastCase cases[] = {
      {"CR LF", "ABC\r\nNEXT", 80, 5},
      {"a lone LF", "ABC\nNEXT", 80, 4},
      {"an empty line", "\r\n", 80, 2},
      {"longer than the record", "ABCDEFGHIJKL\r\n", 4, 14},
      {"a TAB past the record's end", "123456789Z\tQ\r\n", 10, 14},
      {"a TAB in the record", "12345678\tQ\r\n", 10, 0},
      {"a lone CR", "ABC\rX\r\n", 80, 0},
      {"CR CR LF", "ABC\r\r\n", 80, 0},
      {"a Ctrl-Z", "AB\x1a\r\n", 80, 0},
      {"a Ctrl-Z first", "\x1a", 80, 0},
      {"no line end at hand", "ABC", 80, 0},
      {"a CR last at hand", "ABC\r", 80, 0},
      {"no bytes", "", 80, 0},
  };
  for (const FastCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts with text in it, so that a write to the record shows when the line is refused. The
    // copy is needed because view looks into the record itself.
    FixedText record(c.recordLength, "OLD");
    const std::string before(record.view());
    const std::size_t taken = LineReader::readLineWords(c.bytes, record);
    EXPECT_EQ(taken, c.taken);
    if (taken == 0) {
      EXPECT_EQ(record.view(), before);
    }
  }
}

}  // namespace
}  // namespace tkrx
