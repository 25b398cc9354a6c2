#include "files/line_reader.h"

#include "files/control_bytes.h"
#include "files/record_fill.h"
#include "platform/dos/text_bytes.h"

namespace tkrx {

LineReader::LineReader(FileTable& files, const FixedText& name, int recordLength)
    : files_(files), name_(name), scratch_(recordLength) {}

LineRead LineReader::readLinePlain(int handle, std::int64_t start, FixedText& record) {
  scratch_.clear();
  std::int64_t taken = 0;
  DosError error = noError;
  for (std::string_view bytes = bytesAt(handle, start, error); !bytes.empty();
       bytes = bytesAt(handle, start + taken, error)) {
    taken += static_cast<std::int64_t>(scratch_.take(bytes));
    if (scratch_.ended()) {
      break;
    }
    if (FileWatch* watch = files_.watch()) {
      watch->poll();
    }
  }
  // No line when not a byte was taken (the end of the file, a Ctrl-Z), nor when a read failed.
  if (taken > 0 && error == noError) {
    fillRecord(scratch_.line(), record);
  }
  return {taken, error};
}

DosResult<std::string_view> LineReader::readBlockAt(int handle, std::int64_t offset) {
  for (;;) {
    const DosResult<std::string_view> bytes = readAhead_.bytesAt(files_.dos(), handle, offset);
    if (bytes.ok() || !retryAfter(files_.watch(), FileOperation::read, name_.view(),
                                  files_.dos().lastHostError())) {
      return bytes;
    }
  }
}

std::size_t LineReader::readLineWords(std::string_view bytes, FixedText& record) {
  const std::size_t width = static_cast<std::size_t>(record.width());
  for (std::size_t at = firstControlByte(bytes, 0); at < bytes.size();
       at = firstControlByte(bytes, at + 1)) {
    const char byte = bytes[at];
    const bool returnBeforeFeed = byte == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
    if (byte == '\n' || returnBeforeFeed) {
      record.store(bytes.substr(0, at));
      return at + (returnBeforeFeed ? 2 : 1);
    }
    // Any other carriage return or a Ctrl-Z is for the plain path; so is a TAB in the record.
    if (byte == '\r' || byte == ctrlZ || (byte == '\t' && at < width)) {
      return 0;
    }
  }
  return 0;
}

}  // namespace tkrx
