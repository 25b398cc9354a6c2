#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tkrx {

// The record of an append under way to a file that several runs append to: where the file
// ended before it and how many bytes it adds. A count of 0 records none.
struct AppendRecord {
  std::int64_t start = 0;
  std::int64_t count = 0;

  bool operator==(const AppendRecord&) const = default;
};

// What a journal holds: the record of an append under way, none when it is cleared, missing or
// not a whole record (a kill while it was written: the append had not begun); a host error
// number when it cannot be read.
struct JournalRead {
  std::optional<AppendRecord> record;
  int hostError = 0;
};

// The small file beside a file that several runs append to, which records each append while
// it is under way. It is written before the append and cleared after it, both under the file's
// lock, so a record found at the next append marks one that a kill cut short. It holds one
// record of journalRecordLength bytes: START and COUNT in 19 decimal digits each, a blank
// between them and a line feed after; cleared, both are 0. It stays beside the file, its
// handle open from its first use to the end.
class AppendJournal {
 public:
  AppendJournal() = default;
  ~AppendJournal();
  AppendJournal(const AppendJournal&) = delete;
  AppendJournal& operator=(const AppendJournal&) = delete;

  // Names the journal's file, which is opened at the first use, and made when a record is
  // written.
  void name(std::string path);

  [[nodiscard]] JournalRead read();
  // Writes the record over the one there; 0 or the host's error number.
  [[nodiscard]] int write(const AppendRecord& record);
  [[nodiscard]] int clear() { return write({}); }

 private:
  // Whether open makes the journal's file when it is missing.
  enum class Missing { leftMissing, made };
  // 0 with the file open, else the host's error number.
  [[nodiscard]] int open(Missing missing);

  std::string path_;
  int handle_ = -1;
};

inline constexpr std::size_t journalRecordLength = 40;

// The length the file is cut back to, given its size now and the record found: the start of an
// append that left part of its bytes. An append that put all of its bytes there, or none,
// keeps the file as it is, and so does one behind which the file has grown further (another
// program's bytes, which are not cut).
std::optional<std::int64_t> rollBackLength(const AppendRecord& record, std::int64_t size);

}  // namespace tkrx
