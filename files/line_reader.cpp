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
  DosResult<std::string_view> bytes = bytesAt(handle, start);
  while (!bytes.value.empty()) {
    taken += static_cast<std::int64_t>(scratch_.take(bytes.value));
    if (scratch_.ended()) {
      break;
    }
    if (FileWatch* watch = files_.watch()) {
      watch->poll();
    }
    bytes = bytesAt(handle, start + taken);
  }
  // No line when not a byte was taken (the end of the file, a Ctrl-Z), nor when a read failed.
  if (taken > 0 && bytes.ok()) {
    fillRecord(scratch_.line(), record);
  }
  return {taken, bytes.error};
}

DosResult<bool> LineReader::endsAtRead(int handle, std::int64_t offset) {
  const DosResult<std::string_view> bytes = bytesAt(handle, offset);
  return {bytes.value.empty() || bytes.value.front() == ctrlZ, bytes.error};
}

std::size_t LineReader::readLineFast(std::string_view bytes, FixedText& record) {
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
