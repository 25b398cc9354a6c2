#include "files/line_set.h"

#include <algorithm>
#include <array>
#include <span>

#include "files/history_reader.h"
#include "platform/dos/append_journal.h"

namespace tkrx {
namespace {

// The bytes before the end of what was read whose check says the file is still the same.
constexpr std::size_t tailLength = 16;
// The year does not matter here: only the lines' bytes are looked at.
constexpr int anyYear = 2000;

// Reads all of the bytes at offset; false, with no error, when the file ends first.
DosResult<bool> readAll(DosFileSystem& dos, int handle, std::int64_t offset,
                        std::span<char> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DosResult<std::size_t> read =
        dos.read(handle, offset + static_cast<std::int64_t>(done), bytes.subspan(done));
    if (!read.ok()) {
      return {false, read.error};
    }
    if (read.value == 0) {
      return {false};
    }
    done += read.value;
  }
  return {true};
}

}  // namespace

void LineSet::clear() {
  table_.clear();
  coveredTo_ = 0;
  tailCheck_ = byteCheck({});
}

DosResult<std::uint64_t> LineSet::tailCheckAt(DosFileSystem& dos, int handle, std::int64_t end) {
  std::array<char, tailLength> tail{};
  const std::size_t length = static_cast<std::size_t>(std::min<std::int64_t>(end, tailLength));
  const DosResult<bool> read = readAll(dos, handle, end - static_cast<std::int64_t>(length),
                                       std::span<char>(tail.data(), length));
  if (!read.ok()) {
    return {0, read.error};
  }
  // A file that ends first has changed: its check is none a file gives.
  return {read.value ? byteCheck(std::string_view(tail.data(), length)) : 0};
}

DosError LineSet::catchUp(DosFileSystem& dos, int handle, std::int64_t size) {
  const DosResult<FileStatus> status = dos.status(handle);
  if (!status.ok()) {
    return status.error;
  }
  if (!started_ || status.value.identity != identity_ || size < coveredTo_) {
    started_ = true;
    clear();
    identity_ = status.value.identity;
  } else {
    const DosResult<std::uint64_t> tail = tailCheckAt(dos, handle, coveredTo_);
    if (!tail.ok()) {
      return tail.error;
    }
    if (tail.value != tailCheck_) {
      clear();
    }
  }
  HistoryReader reader(dos, handle, anyYear, coveredTo_);
  const std::int64_t start = coveredTo_;
  while (const HistoryLine* line = reader.next()) {
    if (!line->ended) {
      break;
    }
    if (!line->text.empty()) {
      table_.insert(byteCheck(line->text), line->offset);
    }
    coveredTo_ = line->offset + line->length;
  }
  if (reader.failure() != noError) {
    return reader.failure();
  }
  if (coveredTo_ != start) {
    const DosResult<std::uint64_t> tail = tailCheckAt(dos, handle, coveredTo_);
    if (!tail.ok()) {
      return tail.error;
    }
    tailCheck_ = tail.value;
  }
  return noError;
}

DosResult<bool> LineSet::holds(DosFileSystem& dos, int handle, std::string_view line) {
  if (line.size() > historyLineMost) {
    return {false};
  }
  std::array<char, historyLineMost + 1> bytes{};
  DosError error = noError;
  const bool held = table_.anyOf(byteCheck(line), [&](std::int64_t offset) {
    // Confirmed by the file's bytes: the line and a line end after it.
    const DosResult<bool> read =
        readAll(dos, handle, offset, std::span<char>(bytes.data(), line.size() + 1));
    error = read.error;
    return !read.ok() || (read.value && std::string_view(bytes.data(), line.size()) == line &&
                          endsLine(bytes[line.size()]));
  });
  return {held && error == noError, error};
}

}  // namespace tkrx
