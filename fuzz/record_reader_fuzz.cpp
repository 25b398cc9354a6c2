// The record reader over any file, checked against the reading rules.
// The first byte picks the record length, and its top bit puts the rest of the input after
// a filler that brings it across the first read-ahead block boundary; the second byte then
// moves it along that boundary.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/reading_rules_test_support.h"
#include "files/text_file.h"
#include "fuzz/scratch_directory.h"

namespace {

constexpr std::array<int, 4> recordLengths{76, 80, 1, 255};
constexpr std::size_t blockBoundary = 64 * 1024;

std::string fillerOf(std::size_t length) {
  const std::string_view line = "filler line\r\n";
  std::string filler;
  while (filler.size() < length) {
    filler += line;
  }
  filler.resize(length);
  return filler;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  if (size < 2) {
    return 0;
  }
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const bool acrossBoundary = (data[0] & 0x80) != 0;
  const std::string file = acrossBoundary
                               ? fillerOf(blockBoundary - 128 + data[1]) + std::string(input)
                               : std::string(input);
  scratchDirectory().write("DATA.TXT", file);
  const int recordLength = recordLengths[data[0] % recordLengths.size()];
  DosFileSystem dos;
  FileTable files{dos};
  const FixedText name{60, "DATA.TXT"};
  TextFile reader(files, name, recordLength);
  const std::vector<std::string> expected = reading_rules::expectedRecords(file, recordLength);
  std::size_t lines = 0;
  reader.rewind();
  while (!reader.atEnd()) {
    reader.readNext();
    if (lines >= expected.size() || reader.record().view() != expected[lines]) {
      std::abort();
    }
    ++lines;
  }
  if (lines != expected.size()) {
    std::abort();
  }
  reader.close();
  return 0;
}
