/*
 * Keeps a hash table of line offsets in a file: the header goes through positioned reads and
 * writes, the slots through a shared mapping. After open, header checks what the file holds and
 * maps it, or rewrite lays down a new table and maps that; until one has succeeded, insert stores
 * nothing. The copy in header_ must fit the mapping, since its slot count gives both the mapped
 * length and the probe's mask. insert changes slots and the count in memory only, so writeHeader
 * has to follow it.
 */
#include "platform/dos/history_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <string_view>

namespace tkrx {
namespace {

// The header's first bytes: the index's kind and its version.
constexpr std::string_view indexMagic = "TKRXIDX1";
// magic, device, inode, covered, check, slots, entries: 8 bytes each.
constexpr std::size_t headerFields = 7;
// 7 fields of 8 bytes are 56 bytes, so the table starts at byte 56.
constexpr std::size_t headerLength = headerFields * 8;
// The most slots a header may name: a table for offsets up to the slot's limit.
constexpr std::uint64_t mostSlots = std::uint64_t{1} << 36;

// Also gives the file length a table needs: slotOffset(1024) is 56 + 8192 = 8248.
constexpr off_t slotOffset(std::uint64_t at) {
  return static_cast<off_t>(headerLength + at * 8);
}

// One pread may give fewer bytes than asked, so it goes on from where the last one stopped. A file
// that ends before count bytes gives EIO, so 0 means that the whole buffer is filled.
int readAll(HostFileCalls& calls, int handle, void* bytes, std::size_t count, off_t offset) {
  auto* const to = static_cast<char*>(bytes);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t read =
        calls.pread(handle, to + done, count - done, offset + static_cast<off_t>(done));
    if (read < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (read == 0) {
      return EIO;
    }
    done += static_cast<std::size_t>(read);
  }
  return 0;
}

int writeAll(HostFileCalls& calls, int handle, const void* bytes, std::size_t count, off_t offset) {
  const auto* const from = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t written =
        calls.pwrite(handle, from + done, count - done, offset + static_cast<off_t>(done));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    // A write that makes no progress is taken as a full disk; otherwise the loop would never end.
    if (written == 0) {
      return ENOSPC;
    }
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace

std::vector<std::uint64_t> index_slots::doubled(const std::vector<std::uint64_t>& table) {
  std::vector<std::uint64_t> grown(table.size() * 2, 0);
  // The tag kept in each slot is enough to place it again. One that finds no room within
  // longestProbe is left out.
  for (const std::uint64_t slot : table) {
    if (slot != 0) {
      static_cast<void>(place(grown, slot));
    }
  }
  return grown;
}

bool index_slots::place(std::vector<std::uint64_t>& table, std::uint64_t slot) {
  // The table's size must be a power of two: with 1024 slots the mask is 1023, and a probe at 1023
  // goes on at 0. Equal slots are not looked for, so placing one twice stores it twice.
  const std::uint64_t mask = table.size() - 1;
  std::uint64_t at = placeOf(slot >> offsetBits, table.size());
  for (std::uint64_t probed = 0; probed < longestProbe; ++probed, at = (at + 1) & mask) {
    if (table[at] == 0) {
      table[at] = slot;
      return true;
    }
  }
  return false;
}

HistoryIndex::~HistoryIndex() {
  // A destructor is given no calls, so the mapping and the handle are released through the host's
  // own.
  HostFileCalls calls;
  unmap(calls);
  if (handle_ >= 0) {
    calls.close(handle_);
  }
}

int HistoryIndex::open(HostFileCalls& calls, const std::string& path) {
  // An index already open keeps its handle, and the path is not looked at.
  if (handle_ >= 0) {
    return 0;
  }
  // O_NOFOLLOW makes the open fail when the last component is a symbolic link, and O_CLOEXEC keeps
  // the handle from programs started by exec.
  const int handle =
      calls.open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (handle < 0) {
    return errno;
  }
  struct stat status {};
  if (calls.fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int error = S_ISREG(status.st_mode) ? errno : ENOTSUP;
    calls.close(handle);
    return error;
  }
  handle_ = handle;
  return 0;
}

// May be called with nothing mapped. Clearing slots_ turns insert, prefetch and anyOf into calls
// that do nothing until the next map.
void HistoryIndex::unmap(HostFileCalls& calls) {
  if (mapped_ != nullptr) {
    calls.unmap(mapped_, mappedLength_);
  }
  mapped_ = nullptr;
  mappedLength_ = 0;
  slots_ = nullptr;
}

int HistoryIndex::map(HostFileCalls& calls) {
  const auto length = static_cast<std::size_t>(slotOffset(header_.slots));
  // A shared mapping of the right length already shows what other runs wrote through the same
  // file, so it is kept.
  if (mapped_ != nullptr && mappedLength_ == length) {
    return 0;
  }
  unmap(calls);
  void* const mapped = calls.mapShared(handle_, length);
  if (mapped == MAP_FAILED) {
    return errno;
  }
  mapped_ = mapped;
  mappedLength_ = length;
  // The mapping starts on a page and 56 is a multiple of 8, so the slots are aligned for 64-bit
  // access.
  slots_ = reinterpret_cast<std::uint64_t*>(static_cast<char*>(mapped) + headerLength);
  return 0;
}

std::optional<IndexHeader> HistoryIndex::header(HostFileCalls& calls) {
  std::array<std::uint64_t, headerFields> fields{};
  struct stat status {};
  if (calls.fstat(handle_, &status) != 0 || status.st_size < static_cast<off_t>(headerLength) ||
      readAll(calls, handle_, fields.data(), headerLength, 0) != 0 ||
      std::memcmp(fields.data(), indexMagic.data(), indexMagic.size()) != 0) {
    return std::nullopt;
  }
  const IndexHeader read{fields[1], fields[2], static_cast<std::int64_t>(fields[3]),
                         fields[4], fields[5], fields[6]};
  // The order matters: slots is bounded before slotOffset multiplies it. A power of two lets slots
  // - 1 serve as the mask, and the file must reach the last slot, since touching a mapped page
  // beyond its end raises SIGBUS.
  if (read.covered < 0 || read.covered >= index_slots::offsetLimit ||
      !std::has_single_bit(read.slots) || read.slots < index_slots::fewest ||
      read.slots > mostSlots || read.entries * 2 > read.slots ||
      status.st_size < slotOffset(read.slots)) {
    return std::nullopt;
  }
  // Set before map, which takes its length from header_.slots.
  header_ = read;
  if (map(calls) != 0) {
    return std::nullopt;
  }
  return read;
}

int HistoryIndex::writeHeader(HostFileCalls& calls, std::int64_t covered, std::uint64_t check) {
  header_.covered = covered;
  header_.check = check;
  std::array<std::uint64_t, headerFields> fields{
      0,     header_.device, header_.inode,  static_cast<std::uint64_t>(covered),
      check, header_.slots,  header_.entries};
  // The eight letters exactly fill the first field, which was set to 0 only to hold their place.
  std::memcpy(fields.data(), indexMagic.data(), indexMagic.size());
  return writeAll(calls, handle_, fields.data(), headerLength, 0);
}

int HistoryIndex::rewrite(HostFileCalls& calls, const IndexHeader& header,
                          const std::vector<std::uint64_t>& table) {
  // Unmapped before the file is cut, since slots_ would otherwise point at pages past its end.
  unmap(calls);
  // No whole header stands while the table is written.
  if (calls.ftruncate(handle_, 0) != 0) {
    return errno;
  }
  // A page a write: the page cache then keeps the table in pages of its own, and a look maps
  // only the page it touches, not a larger block of the cache around it.
  constexpr std::size_t pageSlots = 4096 / sizeof(std::uint64_t);
  // 512 slots a round: a table of 1024 takes two writes, at bytes 56 and 4152.
  for (std::size_t at = 0; at < table.size(); at += pageSlots) {
    if (const int error = writeAll(calls, handle_, table.data() + at,
                                   std::min(pageSlots, table.size() - at) * 8, slotOffset(at));
        error != 0) {
      return error;
    }
  }
  header_ = header;
  // The table's own size replaces the slots given in the header; entries is stored as given, so
  // the caller must have counted them.
  header_.slots = table.size();
  if (const int error = writeHeader(calls, header.covered, header.check); error != 0) {
    return error;
  }
  return map(calls);
}

int HistoryIndex::grow(HostFileCalls& calls) {
  // Built in memory from the mapped slots, because rewrite unmaps them before it writes. Entries
  // are counted anew, as place may refuse a slot.
  std::vector<std::uint64_t> table(header_.slots * 2, 0);
  std::uint64_t entries = 0;
  for (std::uint64_t at = 0; at < header_.slots; ++at) {
    if (slots_[at] != 0 && index_slots::place(table, slots_[at])) {
      ++entries;
    }
  }
  IndexHeader grown = header_;
  grown.entries = entries;
  return rewrite(calls, grown, table);
}

int HistoryIndex::insert(HostFileCalls& calls, std::uint64_t fingerprint, std::int64_t offset) {
  // Its repeat is then written again: nothing is lost.
  if (slots_ == nullptr || offset < 0 || offset >= index_slots::offsetLimit - 1) {
    return 0;
  }
  // Half full is the limit: in 1024 slots the 512th entry still fits, and the 513th first doubles
  // the table to 2048.
  if ((header_.entries + 1) * 2 > header_.slots) {
    if (const int error = grow(calls); error != 0) {
      return error;
    }
  }
  // Taken only now, since grow changes both header_.slots and slots_.
  const std::uint64_t mask = header_.slots - 1;
  std::uint64_t at = index_slots::placeOf(index_slots::tagOf(fingerprint), header_.slots);
  for (std::uint64_t probed = 0; probed < index_slots::longestProbe;
       ++probed, at = (at + 1) & mask) {
    if (slots_[at] == 0) {
      slots_[at] = index_slots::slotOf(fingerprint, offset);
      ++header_.entries;
      return 0;
    }
  }
  // No empty slot within longestProbe: the line stays out of the index, which is no error.
  return 0;
}

}  // namespace tkrx
