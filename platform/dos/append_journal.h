#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host_file_calls.h"

namespace tkrx {

// The most bytes one journaled append can add (a block of pending lines and the line end put
// first); a record of more was made by no append.
inline constexpr std::int64_t journaledAppendMost = 64 * 1024 + 2;

// A kill stops a write to a file only between two of the file's pages, whose size is a
// multiple of this on every host: where such a stop can leave the file's end, the record
// keeps a check of the bytes up to there.
inline constexpr std::int64_t tearGranule = 4096;

// How many bytes before an append's start the record keeps a check of.
inline constexpr std::size_t checkedBytesBefore = 16;

// The 64-bit check of a run of bytes, as the bytes come: the check of bytes added in pieces is
// the check of them all. Four lanes take a 32-byte block a word each, so that the hot loop
// does not wait on one multiply after another.
class ByteCheck {
 public:
  ByteCheck& add(std::string_view bytes);
  std::uint64_t value() const;

 private:
  static constexpr std::size_t blockLength = 32;

  void mixBlock(const char* block);

  std::uint64_t lanes_[4] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x9e3779b97f4a7c15ULL,
                             0x7f4a7c159e3779b9ULL};
  // The bytes of the block not yet whole.
  char block_[blockLength] = {};
  std::size_t blockUsed_ = 0;
};

inline std::uint64_t byteCheck(std::string_view bytes) {
  return ByteCheck().add(bytes).value();
}

// A size the file may be left at by an append cut short, and the check of the append's bytes
// up to it.
struct TornEnd {
  std::int64_t size = 0;
  std::uint64_t check = 0;

  bool operator==(const TornEnd&) const = default;
};

// The record of an append under way to a file that several runs append to: which file (device
// and inode), where it ended before the append and a check of its last bytes there, how many
// bytes the append adds, and the ends it may be cut short at, each with the check of the bytes
// up to it. A cleared record has a count of 0 and nothing else.
struct AppendRecord {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t start = 0;
  std::int64_t count = 0;
  std::uint64_t checkBefore = 0;
  std::vector<TornEnd> tornEnds;

  bool operator==(const AppendRecord&) const = default;
};

// The record of an append of the parts' bytes, one after the other, to the file of that
// device and inode, which ends at start in the bytes before (its last checkedBytesBefore bytes
// at most): a torn end at every tearGranule boundary inside the append.
AppendRecord appendRecordOf(std::uint64_t device, std::uint64_t inode, std::int64_t start,
                            std::string_view before, std::span<const std::string_view> parts);

// The text of a record, as the journal holds it: DEVICE INODE START COUNT CHECK ENDS in
// lower-case hexadecimal (16 digits each, ENDS 8) and a line feed, then a line SIZE CHECK for each
// torn end. A cleared record is that first line of zeros.
std::string journalText(const AppendRecord& record);

// What a journal's bytes say: a record; a cleared one (count 0); nothing for any other bytes
// (another length, another content, a count past journaledAppendMost, an end outside the
// append), which are no record of an append and are cleared.
std::optional<AppendRecord> parsedJournal(std::string_view text);

// Whether the file, of that device and inode, of size bytes, is exactly the torn remainder of
// the recorded append: size is one of its torn ends, before holds the file's last bytes before
// the start (as many as the record checks), and after its bytes from the start to size, and
// both checks agree. Only then may the file be cut back to the start. A remainder that ends
// in a line end leaves no fragment, and is not taken for one.
bool isTornRemainder(const AppendRecord& record, std::uint64_t device, std::uint64_t inode,
                     std::int64_t size, std::string_view before, std::string_view after);

// Whether the record's file might be its torn remainder at that size, before any byte is read:
// the same file, and size one of the torn ends.
bool mayBeTornRemainder(const AppendRecord& record, std::uint64_t device, std::uint64_t inode,
                        std::int64_t size);

// What a journal holds: a record (cleared or not), none for bytes that are no record, or the
// host's error number of a read that failed.
struct JournalRead {
  std::optional<AppendRecord> record;
  int hostError = 0;
};

// Reads the journal at that path without writing it: for a reader of the file, not an append.
[[nodiscard]] JournalRead readJournal(HostFileCalls& calls, const std::string& path);

// The small file beside a file that several runs append to, which records each append while
// it is under way (platform/dos/shared_append.cpp gives the protocol). It is never followed
// through a link, and a journal that is no ordinary file is refused (ENOTSUP): it is neither
// read nor written. Its handle stays open from its first use to the end. Every host call goes
// through the calls given.
class AppendJournal {
 public:
  AppendJournal() = default;
  ~AppendJournal();
  AppendJournal(const AppendJournal&) = delete;
  AppendJournal& operator=(const AppendJournal&) = delete;

  // Names the journal's file, which is opened at the first use, and made when a record is
  // written.
  void name(std::string path);

  // A missing journal holds a cleared record.
  [[nodiscard]] JournalRead read(HostFileCalls& calls);
  // Writes the record in place of what the journal holds; 0 or the host's error number (a
  // write that falls short is ENOSPC).
  [[nodiscard]] int write(HostFileCalls& calls, const AppendRecord& record);
  [[nodiscard]] int clear(HostFileCalls& calls) { return write(calls, {}); }

 private:
  // Whether open makes the journal's file when it is missing.
  enum class Missing { leftMissing, made };
  // 0 with the file open, ENOENT when it is missing and left so, else the host's error number.
  [[nodiscard]] int open(HostFileCalls& calls, Missing missing);

  std::string path_;
  int handle_ = -1;
  // How long the journal is: a record shorter than the one before cuts it.
  std::int64_t length_ = -1;
};

}  // namespace tkrx
