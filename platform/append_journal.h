#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tkrx {

// The record, in a small file beside a file that several runs append to, of the append under
// way: where the file ended before it and how many bytes it adds. It is written before the
// append and removed after it, both under the file's lock, so a record that is found at the
// next append marks one that a kill cut short. Text: "START COUNT" and a line feed.
struct AppendRecord {
  std::int64_t start = 0;
  std::int64_t count = 0;

  bool operator==(const AppendRecord&) const = default;
};

// The record a journal holds; none when there is no journal, or when its text is not a whole
// record (a kill while it was written: the append had not begun). A host error number when it
// cannot be read.
struct JournalRead {
  bool found = false;
  std::optional<AppendRecord> record;
  int hostError = 0;
};

[[nodiscard]] JournalRead readJournal(const std::string& path);
// Writes the record as the journal's whole text; 0 or the host's error number.
[[nodiscard]] int writeJournal(const std::string& path, const AppendRecord& record);
// Removes the journal; 0 (also when there is none) or the host's error number.
[[nodiscard]] int removeJournal(const std::string& path);

// The length the file is cut back to, given its size now and the record found: the start of an
// append that left part of its bytes. An append that put all of its bytes there, or none,
// keeps the file as it is, and so does one behind which the file has grown further (another
// program's bytes, which are not cut).
std::optional<std::int64_t> rollBackLength(const AppendRecord& record, std::int64_t size);

}  // namespace tkrx
