#include "files/line_set.h"

#include <algorithm>
#include <array>
#include <span>

#include "files/history_reader.h"
#include "platform/dos/append_journal.h"

namespace tkrx {
namespace {

// A slot is empty (0), or the fingerprint's top bits (its tag) above the line's offset + 1. The
// tag alone places a slot, so that the table can grow without the lines being read again.
constexpr int offsetBits = 38;
constexpr std::uint64_t offsetMask = (std::uint64_t{1} << offsetBits) - 1;
constexpr std::size_t firstSlots = 1024;
// The table grows before more than this share of it is used, so that a probe stays short.
constexpr std::size_t fullTenths = 7;
// The bytes before the end of what was read whose check says the file is still the same.
constexpr std::size_t tailLength = 16;
// The year does not matter here: only the lines' bytes are looked at.
constexpr int anyYear = 2000;

constexpr char lineFeed = '\n';
constexpr char carriageReturn = '\r';
constexpr char ctrlZ = '\x1a';

std::uint64_t tagOf(std::uint64_t fingerprint) {
  return fingerprint & ~offsetMask;
}

std::size_t placeOf(std::uint64_t tag, std::size_t mask) {
  return static_cast<std::size_t>((tag >> offsetBits) * 0x9E3779B97F4A7C15ULL) & mask;
}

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
  slots_.assign(firstSlots, 0);
  used_ = 0;
  coveredTo_ = 0;
  tailCheck_ = byteCheck({});
}

void LineSet::place(std::uint64_t slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = placeOf(tagOf(slot), mask);
  while (slots_[at] != 0) {
    at = (at + 1) & mask;
  }
  slots_[at] = slot;
  ++used_;
}

void LineSet::insert(std::uint64_t fingerprint, std::int64_t offset) {
  // A line further in than a slot can say is left out of the set: its repeat is written again.
  if (static_cast<std::uint64_t>(offset) >= offsetMask) {
    return;
  }
  if ((used_ + 1) * 10 > slots_.size() * fullTenths) {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    used_ = 0;
    for (const std::uint64_t slot : old) {
      if (slot != 0) {
        place(slot);
      }
    }
  }
  place(tagOf(fingerprint) | (static_cast<std::uint64_t>(offset) + 1));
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
  if (slots_.empty() || status.value.identity != identity_ || size < coveredTo_) {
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
      insert(byteCheck(line->text), line->offset);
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
  const std::uint64_t fingerprint = byteCheck(line);
  const std::size_t mask = slots_.size() - 1;
  std::array<char, historyLineMost + 1> bytes{};
  if (line.size() > historyLineMost) {
    return {false};
  }
  for (std::size_t at = placeOf(tagOf(fingerprint), mask); slots_[at] != 0; at = (at + 1) & mask) {
    if (tagOf(slots_[at]) != tagOf(fingerprint)) {
      continue;
    }
    // Confirmed by the file's bytes: the line and a line end after it.
    const auto offset = static_cast<std::int64_t>((slots_[at] & offsetMask) - 1);
    const DosResult<bool> read =
        readAll(dos, handle, offset, std::span<char>(bytes.data(), line.size() + 1));
    if (!read.ok()) {
      return {false, read.error};
    }
    const char end = bytes[line.size()];
    if (read.value && std::string_view(bytes.data(), line.size()) == line &&
        (end == lineFeed || end == carriageReturn || end == ctrlZ)) {
      return {true};
    }
  }
  return {false};
}

}  // namespace tkrx
