#include "files/line_set.h"

#include <algorithm>
#include <array>
#include <bit>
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
// A file larger than this is said while its index is built.
constexpr std::int64_t indexNoticeBytes = 4 * 1024 * 1024;
// The bytes a line takes at the least, as the first size of an index built from a file guesses.
constexpr std::int64_t guessedLineBytes = 16;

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

void LineSet::dropIndex(int hostError) {
  indexFailure_ = hostError;
  indexed_ = false;
  started_ = false;
}

DosError LineSet::rebuildIndex(DosFileSystem& dos, int handle, std::int64_t size,
                               const FileIdentity& identity, int& indexError) {
  if (size > indexNoticeBytes) {
    dos.sayIndexing(fileName_);
  }
  std::vector<std::uint64_t> table(std::bit_ceil(static_cast<std::uint64_t>(
      std::max<std::int64_t>(index_slots::fewest, size / guessedLineBytes))));
  std::uint64_t entries = 0;
  // The lines go in by batches, each slot asked for ahead of its place.
  std::array<std::uint64_t, insertBatch> batch;
  std::size_t batched = 0;
  const auto placeBatched = [&] {
    for (std::size_t n = 0; n < batched; ++n) {
      if ((entries + 1) * 2 > table.size()) {
        table = index_slots::doubled(table);
      }
      entries += index_slots::place(table, batch[n]) ? 1 : 0;
    }
    batched = 0;
  };
  HistoryReader reader(dos, handle, anyYear, 0, Fields::notRead);
  coveredTo_ = 0;
  while (const HistoryLine* line = reader.next()) {
    if (!line->ended) {
      break;
    }
    if (!line->text.empty() && line->offset < index_slots::offsetLimit - 1) {
      batch[batched] = index_slots::slotOf(byteCheck(line->text), line->offset);
      __builtin_prefetch(
          &table[index_slots::placeOf(index_slots::tagOf(batch[batched]), table.size())]);
      if (++batched == batch.size()) {
        placeBatched();
      }
    }
    coveredTo_ = line->offset + line->length;
  }
  placeBatched();
  if (reader.failure() != noError) {
    return reader.failure();
  }
  const DosResult<std::uint64_t> tail = tailCheckAt(dos, handle, coveredTo_);
  if (!tail.ok()) {
    return tail.error;
  }
  tailCheck_ = tail.value;
  indexError = index_.rewrite(
      dos.hostCalls(),
      {identity.device, identity.inode, coveredTo_, tailCheck_, table.size(), entries}, table);
  return noError;
}

DosError LineSet::catchUpIndexed(DosFileSystem& dos, int handle, std::int64_t size,
                                 const FileIdentity& identity, int& indexError) {
  HostFileCalls& calls = dos.hostCalls();
  if (!indexed_) {
    indexError = index_.open(calls, indexPath_);
    if (indexError != 0) {
      return noError;
    }
    indexed_ = true;
  }
  // Read again at every look: another run may have caught it up or built it anew.
  const std::optional<IndexHeader> header = index_.header(calls);
  bool trusted =
      header && FileIdentity{header->device, header->inode} == identity && header->covered <= size;
  if (trusted) {
    coveredTo_ = header->covered;
    tailCheck_ = header->check;
    const DosResult<std::uint64_t> tail = tailCheckAt(dos, handle, coveredTo_);
    if (!tail.ok()) {
      return tail.error;
    }
    trusted = tail.value == tailCheck_;
  }
  started_ = true;
  identity_ = identity;
  if (!trusted) {
    return rebuildIndex(dos, handle, size, identity, indexError);
  }
  // Another program's lines since the covered end.
  HistoryReader reader(dos, handle, anyYear, coveredTo_, Fields::notRead);
  const std::int64_t start = coveredTo_;
  while (const HistoryLine* line = reader.next()) {
    if (!line->ended) {
      break;
    }
    if (!line->text.empty()) {
      indexError = index_.insert(calls, byteCheck(line->text), line->offset);
      if (indexError != 0) {
        return noError;
      }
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
    indexError = index_.writeHeader(calls, coveredTo_, tailCheck_);
  }
  return noError;
}

DosError LineSet::catchUp(DosFileSystem& dos, int handle, std::int64_t size) {
  const DosResult<FileStatus> status = dos.status(handle);
  if (!status.ok()) {
    return status.error;
  }
  if (!indexPath_.empty() && indexFailure_ == 0) {
    int indexError = 0;
    const DosError error = catchUpIndexed(dos, handle, size, status.value.identity, indexError);
    if (error != noError || indexError == 0) {
      return error;
    }
    dropIndex(indexError);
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

void LineSet::addWritten(DosFileSystem& dos, std::string_view lines,
                         std::span<const std::uint64_t> fingerprints, std::int64_t end) {
  const std::int64_t start = end - static_cast<std::int64_t>(lines.size());
  if (!started_ || start < coveredTo_ || lines.size() < tailLength) {
    return;
  }
  std::size_t n = 0;
  for (std::size_t at = 0; at < lines.size() && n < fingerprints.size(); ++n) {
    const std::int64_t offset = start + static_cast<std::int64_t>(at);
    if (!indexed_) {
      table_.insert(fingerprints[n], offset);
    } else if (const int error = index_.insert(dos.hostCalls(), fingerprints[n], offset);
               error != 0) {
      dropIndex(error);
      return;
    }
    at = lines.find('\n', at) + 1;
  }
  coveredTo_ = end;
  tailCheck_ = byteCheck(lines.substr(lines.size() - tailLength));
  // The header last: a kill before it leaves an index that covers less.
  if (indexed_) {
    if (const int error = index_.writeHeader(dos.hostCalls(), coveredTo_, tailCheck_); error != 0) {
      dropIndex(error);
    }
  }
}

DosResult<bool> LineSet::holds(DosFileSystem& dos, int handle, std::string_view line,
                               std::uint64_t fingerprint) {
  if (line.size() > historyLineMost) {
    return {false};
  }
  std::array<char, historyLineMost + 1> bytes{};
  DosError error = noError;
  const auto confirmed = [&](std::int64_t offset) {
    // Confirmed by the file's bytes: the line and a line end after it.
    const DosResult<bool> read =
        readAll(dos, handle, offset, std::span<char>(bytes.data(), line.size() + 1));
    error = read.error;
    return !read.ok() || (read.value && std::string_view(bytes.data(), line.size()) == line &&
                          endsLine(bytes[line.size()]));
  };
  const bool held =
      indexed_ ? index_.anyOf(fingerprint, confirmed) : table_.anyOf(fingerprint, confirmed);
  return {held && error == noError, error};
}

}  // namespace tkrx
