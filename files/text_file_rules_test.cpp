#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "files/reading_rules_test_support.h"
#include "files/text_file.h"
#include "platform/dos/file_services_test_support.h"
#include "values/byte_table_test_support.h"

namespace tkrx {
namespace {

// The file's reading loop, the usual line taken by the line reader's fast path
// (readLineWords) and any other by its plain twin (readLinePlain), against the reading rules:
// random lines of the near-blank bytes, line ends and TABs, put where they fall across the
// read-ahead block's end, in records of every length. line_reader_test.cpp holds each twin to
// the rules on its own.
constexpr std::size_t readAheadBlock = 64 * 1024;

class TextFileRulesTest : public ::testing::Test {
 protected:
  std::vector<std::string> recordsRead(const std::string& bytes, int recordLength) {
    directory.write("DATA.TXT", bytes);
    TextFile file(files, name, recordLength);
    std::vector<std::string> records;
    file.rewind();
    while (!file.atEnd()) {
      file.readNext();
      records.emplace_back(file.record().view());
    }
    file.close();
    return records;
  }

  TestDirectory directory;
  DosFileSystem dos;
  FileTable files{dos};
  FixedText name{60, "DATA.TXT"};
};

// Long lines, few enough that the bytes before the block's end take little time to read.
std::string fillerOf(std::size_t length) {
  const std::string line = std::string(150, 'f') + "\r\n";
  std::string filler;
  while (filler.size() < length) {
    filler += line;
  }
  filler.resize(length);
  return filler;
}

TEST_F(TextFileRulesTest, LinesAcrossTheReadAheadBlocksEndAsTheRulesSay) {
  std::mt19937 random(65);
  const std::string usual = "ABC xyz 0123456789.";
  const std::string ends = "\r\n\t";
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> odds(0, 15);
  std::uniform_int_distribution<std::size_t> lengths(0, 300);
  std::uniform_int_distribution<std::size_t> nearTheEnd(0, 320);
  for (int i = 0; i < 80; ++i) {
    std::string tail(lengths(random), ' ');
    for (char& c : tail) {
      const int odd = odds(random);
      c = odd == 0   ? static_cast<char>(nearBlankBytes[static_cast<std::size_t>(anyByte(random)) %
                                                      nearBlankBytes.size()])
          : odd <= 3 ? ends[static_cast<std::size_t>(anyByte(random)) % ends.size()]
                     : usual[static_cast<std::size_t>(anyByte(random)) % usual.size()];
    }
    const std::string bytes = fillerOf(readAheadBlock - nearTheEnd(random)) + tail;
    for (const int recordLength : {76, 80, 1, 255}) {
      ASSERT_EQ(recordsRead(bytes, recordLength),
                reading_rules::expectedRecords(bytes, recordLength))
          << "case " << i << ", record length " << recordLength;
    }
  }
}

// Each line end and TAB at every place around the block's end, in a line that crosses it.
TEST_F(TextFileRulesTest, EachLineEndAtEveryPlaceAroundTheBlocksEnd) {
  for (const std::string piece : {"\r\n", "\n", "\r", "\t", "\r\r\n", "\x1a"}) {
    for (std::size_t before = 1; before <= 40; ++before) {
      const std::string bytes = fillerOf(readAheadBlock - before) + piece + "after\r\nlast";
      for (const int recordLength : {76, 1}) {
        ASSERT_EQ(recordsRead(bytes, recordLength),
                  reading_rules::expectedRecords(bytes, recordLength))
            << before << " bytes before the end, record length " << recordLength;
      }
    }
  }
}

}  // namespace
}  // namespace tkrx
