#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/file_table.h"
#include "files/line_scratch.h"
#include "files/read_ahead.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_kinds.h"
#include "platform/dos/file_services.h"
#include "platform/dos/text_bytes.h"
#include "values/fixed_text.h"

namespace tkrx {

// What reading one line gave: the bytes it took from the file, its line end included (0 when
// no line starts there), and the code of a read that failed, which leaves the line untaken.
struct [[nodiscard]] LineRead {
  std::int64_t taken = 0;
  DosError error = noError;
};

// Reads the lines of one open text file into its record: through the read-ahead, one line at
// a time, by the reading rules (the scratch line, then the record filled from it). A failed
// read asks the table's watch, under the file's name; a line that needs more than one block
// polls the watch between them, so that even an endless line can be stopped.
class LineReader {
 public:
  LineReader(FileTable& files, const FixedText& name, int recordLength);

  // Reads the line that starts at start into the record: the usual line through the fast
  // path, any other through the plain one. Inline, as it runs for every line.
  LineRead readLine(int handle, std::int64_t start, FixedText& record) {
    DosError error = noError;
    const std::string_view bytes = bytesAt(handle, start, error);
    // The end of the file, or a failed read: no byte to take.
    if (bytes.empty()) {
      return {0, error};
    }
    if (const std::size_t taken = readLineWords(bytes, record); taken > 0) {
      return {static_cast<std::int64_t>(taken), noError};
    }
    return readLinePlain(handle, start, record);
  }

  // The reading rules as they stand: the bytes from start on are taken into the scratch line,
  // a block at a time, until the line ends; the line then fills the record, unless a read
  // failed. Takes every line.
  LineRead readLinePlain(int handle, std::int64_t start, FixedText& record);

  // The usual line, whole at the front of the bytes: plain bytes up to its line feed, perhaps
  // with a carriage return just before it, and no TAB within the record's width. It goes into
  // the record as the plain path would put it there; returns the bytes taken, or 0 and nothing
  // done for any other line. Its line end is found a block of bytes at a time
  // (firstControlByte).
  static std::size_t readLineWords(std::string_view bytes, FixedText& record);

  // Whether no line starts at offset: the end of the file, a Ctrl-Z, or a failed read, whose
  // code comes with it. Inline: asked after every line. After a line of a pipe whose next bytes
  // have not come yet, a look would wait for them, and the line would wait with it: a line
  // may follow, and the next read, which gives nothing at the end, finds out.
  DosResult<bool> endsAt(int handle, std::int64_t offset) {
    if (const std::string_view held = readAhead_.heldAt(offset); !held.empty()) {
      return {held.front() == ctrlZ, noError};
    }
    if (readAhead_.endFoundAt(offset)) {
      return {true, noError};
    }
    if (offset > 0 && readsAsItComes(handle)) {
      return {false, noError};
    }
    DosError error = noError;
    const std::string_view bytes = bytesAt(handle, offset, error);
    return {bytes.empty() || bytes.front() == ctrlZ, error};
  }

  // Drops what was read ahead, once the file may have changed.
  void forget() { readAhead_.forget(); }

 private:
  // The bytes from offset on: those at hand, else a block read. Empty at the end of the file
  // and after a failed read, whose code goes to error. The bytes at hand come back in
  // registers, not through memory: a line takes few enough cycles that a store-to-load
  // forwarding stall shows (bench/README.md, "The last round").
  std::string_view bytesAt(int handle, std::int64_t offset, DosError& error) {
    if (const std::string_view held = readAhead_.heldAt(offset); !held.empty()) {
      return held;
    }
    const DosResult<std::string_view> read = readBlockAt(handle, offset);
    error = read.error;
    return read.value;
  }
  // Reads a block at offset, with the watch asked about a failed read.
  DosResult<std::string_view> readBlockAt(int handle, std::int64_t offset);

  FileTable& files_;
  const FixedText& name_;
  LineScratch scratch_;
  ReadAhead readAhead_;
};

}  // namespace tkrx
