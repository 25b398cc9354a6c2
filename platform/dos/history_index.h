#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/host_file_calls.h"

namespace tkrx {

// What the index's header says: which file it belongs to (device and inode), that the file's
// bytes [0, covered) are indexed and the check of the bytes before covered, and its table.
struct IndexHeader {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t covered = 0;
  std::uint64_t check = 0;
  std::uint64_t slots = 0;
  std::uint64_t entries = 0;

  bool operator==(const IndexHeader&) const = default;
};

// The slots of the index: a line's fingerprint tag (its top 24 bits) and its offset + 1 in
// 8 bytes, 0 for an empty slot, probed linearly from the place the tag alone gives, so that the
// table grows from its own slots.
namespace index_slots {

inline constexpr int offsetBits = 40;
inline constexpr std::int64_t offsetLimit = std::int64_t{1} << offsetBits;
inline constexpr std::uint64_t offsetMask = (std::uint64_t{1} << offsetBits) - 1;
// The fewest slots a table has.
inline constexpr std::uint64_t fewest = 1024;
// A probe longer than this finds nothing more: an index that long is damaged, and only costs
// a repeat written again.
inline constexpr std::uint64_t longestProbe = 4096;

constexpr std::uint64_t tagOf(std::uint64_t fingerprint) {
  return fingerprint >> offsetBits;
}
constexpr std::uint64_t slotOf(std::uint64_t fingerprint, std::int64_t offset) {
  return (tagOf(fingerprint) << offsetBits) | (static_cast<std::uint64_t>(offset) + 1);
}
constexpr std::int64_t offsetOf(std::uint64_t slot) {
  return static_cast<std::int64_t>((slot & offsetMask) - 1);
}
// Where the probe for a tag starts in a table of slots (a power of two) slots.
constexpr std::uint64_t placeOf(std::uint64_t tag, std::uint64_t slots) {
  return ((tag + 1) * 0x9E3779B97F4A7C15ULL) >> (64 - std::countr_zero(slots));
}

// Puts the slot in the first empty place of its probe in a table in memory; false when the
// probe is too long.
bool place(std::vector<std::uint64_t>& table, std::uint64_t slot);
// The table at twice its slots, each slot placed again.
std::vector<std::uint64_t> doubled(const std::vector<std::uint64_t>& table);

}  // namespace index_slots

// The index of a history's lines on disk (CHISTORY.IDX beside the history's real file): a
// header, then the table of slots, looked up and written in place through a shared mapping, so
// that a look touches only the pages its probe needs. It is only a hint: a line it names is
// confirmed against the history's bytes. Every write puts the slots first and the header last,
// so a kill leaves an index whose header covers less (the next run catches up) or no whole
// header (it is rebuilt). Its header is read again under the history's lock before each use,
// since another run may have rebuilt it. It is never followed through a link, and one that is
// no ordinary file is not used. Every host call goes through the calls given; each failure gives
// the host's error number.
class HistoryIndex {
 public:
  HistoryIndex() = default;
  ~HistoryIndex();
  HistoryIndex(const HistoryIndex&) = delete;
  HistoryIndex& operator=(const HistoryIndex&) = delete;

  // Opens the index at the path, made when missing: 0, or the host's error number.
  [[nodiscard]] int open(HostFileCalls& calls, const std::string& path);
  // The header, when the index holds a whole one and its table (then mapped); nothing else is
  // trusted.
  [[nodiscard]] std::optional<IndexHeader> header(HostFileCalls& calls);

  // Writes the table in place of what the index holds, then its header.
  [[nodiscard]] int rewrite(HostFileCalls& calls, const IndexHeader& header,
                            const std::vector<std::uint64_t>& table);
  // Puts the line's slot in the table (grown first by a rebuild from its own slots at twice the
  // slots when it would be over half full); the header is written by writeHeader.
  [[nodiscard]] int insert(HostFileCalls& calls, std::uint64_t fingerprint, std::int64_t offset);
  // The header with the end now covered and its check, after the slots.
  [[nodiscard]] int writeHeader(HostFileCalls& calls, std::int64_t covered, std::uint64_t check);

  // Asks for the page a look for the fingerprint starts at, ahead of the look.
  void prefetch(std::uint64_t fingerprint) const {
    if (slots_ != nullptr) {
      __builtin_prefetch(
          &slots_[index_slots::placeOf(index_slots::tagOf(fingerprint), header_.slots)]);
    }
  }

  // Calls each(offset) for every line below the covered end whose tag is the fingerprint's,
  // until it gives true; whether one did.
  template <class Each>
  bool anyOf(std::uint64_t fingerprint, Each each) const {
    if (slots_ == nullptr) {
      return false;
    }
    const std::uint64_t tag = index_slots::tagOf(fingerprint);
    const std::uint64_t mask = header_.slots - 1;
    std::uint64_t at = index_slots::placeOf(tag, header_.slots);
    for (std::uint64_t probed = 0; probed < index_slots::longestProbe;
         ++probed, at = (at + 1) & mask) {
      const std::uint64_t slot = slots_[at];
      if (slot == 0) {
        return false;
      }
      const std::int64_t offset = index_slots::offsetOf(slot);
      if (index_slots::tagOf(slot) == tag && offset < header_.covered && each(offset)) {
        return true;
      }
    }
    return false;
  }

 private:
  [[nodiscard]] int map(HostFileCalls& calls);
  void unmap(HostFileCalls& calls);
  [[nodiscard]] int grow(HostFileCalls& calls);

  int handle_ = -1;
  IndexHeader header_;
  // The mapped bytes: the header and the table after it.
  void* mapped_ = nullptr;
  std::size_t mappedLength_ = 0;
  std::uint64_t* slots_ = nullptr;
};

}  // namespace tkrx
