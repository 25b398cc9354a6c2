// The record reader over any file: the first byte picks the record length, the rest is the
// file. Every line is read the way the program reads the quote file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/text_file.h"
#include "fuzz/scratch_directory.h"

namespace {

constexpr std::array<int, 4> recordLengths{76, 80, 1, 255};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  if (size == 0) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  scratchDirectory().write("DATA.TXT", bytes.substr(1));
  DosFileSystem dos;
  FileTable files{dos};
  const FixedText name{60, "DATA.TXT"};
  TextFile file(files, name, recordLengths[data[0] % recordLengths.size()]);
  file.rewind();
  // Each line takes at least one byte, and the last read may find none.
  std::size_t lines = 0;
  while (!file.atEnd()) {
    file.readNext();
    if (++lines > size + 1) {
      std::abort();
    }
  }
  file.close();
  return 0;
}
