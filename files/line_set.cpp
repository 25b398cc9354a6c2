#include "files/line_set.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "files/history_reader.h"
#include "platform/dos/append_journal.h"

namespace tkrx {
namespace {

// The bytes before the end of what was read whose check says the file is still the same.
constexpr std::size_t tailLength = 16;
// How many lines' slots are asked for ahead of their inserts.
constexpr std::size_t insertBatch = 32;
// No field is read: only the lines' bytes are looked at.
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
  HistoryReader reader(dos, handle, anyYear, coveredTo_, Fields::notRead);
  const std::int64_t start = coveredTo_;
  // The lines go in by batches, each slot asked for ahead of its insert.
  std::array<std::pair<std::uint64_t, std::int64_t>, insertBatch> batch;
  std::size_t batched = 0;
  const auto insertBatched = [&] {
    for (std::size_t n = 0; n < batched; ++n) {
      table_.insert(batch[n].first, batch[n].second);
    }
    batched = 0;
  };
  while (const HistoryLine* line = reader.next()) {
    if (!line->ended) {
      break;
    }
    if (!line->text.empty()) {
      batch[batched] = {byteCheck(line->text), line->offset};
      table_.prefetch(batch[batched].first);
      if (++batched == batch.size()) {
        insertBatched();
      }
    }
    coveredTo_ = line->offset + line->length;
  }
  insertBatched();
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

void LineSet::addWritten(std::string_view lines, std::span<const std::uint64_t> fingerprints,
                         std::int64_t end) {
  const std::int64_t start = end - static_cast<std::int64_t>(lines.size());
  if (!started_ || start < coveredTo_ || lines.size() < tailLength) {
    return;
  }
  std::size_t n = 0;
  for (std::size_t at = 0; at < lines.size() && n < fingerprints.size(); ++n) {
    table_.insert(fingerprints[n], start + static_cast<std::int64_t>(at));
    at = lines.find('\n', at) + 1;
  }
  coveredTo_ = end;
  tailCheck_ = byteCheck(lines.substr(lines.size() - tailLength));
}

DosResult<bool> LineSet::holds(DosFileSystem& dos, int handle, std::string_view line,
                               std::uint64_t fingerprint) {
  if (line.size() > historyLineMost) {
    return {false};
  }
  std::array<char, historyLineMost + 1> bytes{};
  DosError error = noError;
  const bool held = table_.anyOf(fingerprint, [&](std::int64_t offset) {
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
