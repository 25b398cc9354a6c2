#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file_services.h"

namespace tkrx {

// The one reading of the history's lines (CHISTORY.TXT): the converter's append, the look for
// repeats, the export and anything else that reads the history read it through this.
//
// What a line is. A line ends at a line feed, a carriage return and line feed, a carriage
// return alone, or a Ctrl-Z (an editor's end of the text, after which the converter appends);
// the last line may have no end. A Ctrl-Z with nothing before it on its line is an end mark,
// not a line. A history line is at most historyLineMost bytes; a longer line is skipped
// without its bytes being kept, so a line of any length costs a block of memory.

// The longest history line: the record the converter stores it in.
inline constexpr std::size_t historyLineMost = 80;

// Whether the byte ends a line.
constexpr bool endsLine(char c) {
  return c == '\n' || c == '\r' || c == '\x1a';
}

// What a line of the history is.
enum class HistoryLineKind {
  // "XYZ",50.125,03/15/94,51.25,49.875,123400: ticker, last, date, high, low, volume.
  quote,
  // A Ctrl-Z at a line's start: neither a line nor skipped.
  endMark,
  // The skipped ones, each with why: nothing before the line end,
  blank,
  // longer than any history line,
  tooLong,
  // in the bytes of a write that its journal records as unfinished (a kill's fragment),
  unfinished,
  // any other text (another program's, a fragment, NUL bytes).
  notQuote,
  // Read with Fields::notRead: a line that may be a history line or not, not looked at.
  unread,
};

// Whether the reader reads the fields of each line (and so tells a quote from other text).
enum class Fields { read, notRead };

// Whether a line of the kind is counted as skipped.
constexpr bool isSkipped(HistoryLineKind kind) {
  return kind != HistoryLineKind::quote && kind != HistoryLineKind::endMark &&
         kind != HistoryLineKind::unread;
}

struct HistoryDate {
  int year = 0;
  int month = 0;
  int day = 0;

  bool operator==(const HistoryDate&) const = default;
};

// The fields of a history line, as views into its text. The numbers are as the line holds
// them: digits, a point and digits for the prices, a sign before.
struct HistoryFields {
  std::string_view ticker;
  std::string_view last;
  HistoryDate date;
  std::string_view high;
  std::string_view low;
  std::string_view volume;
};

// The fields of a line without its line end; nothing for one that is no history line. The
// date is M/D/YY (one or two digits each), its year by expandTwoDigitYear from thisYear. The
// ticker may hold any byte, a comma or a quote too: the fields are found from the line's end.
std::optional<HistoryFields> readHistoryFields(std::string_view line, int thisYear);

// One line as the reader yields it.
struct HistoryLine {
  // Where its first byte stands in the history, and how many bytes it takes, line end included.
  std::int64_t offset = 0;
  std::int64_t length = 0;
  // Its bytes without the line end; empty for a line too long to be a history line.
  std::string_view text;
  HistoryLineKind kind = HistoryLineKind::notQuote;
  // Whether a line end follows it: only the file's last line may have none.
  bool ended = false;
  // Set for a quote.
  HistoryFields fields;
};

// Walks the history from its start, a line at a time:
//
//   HistoryReader reader(dos, handle, thisYear);
//   while (const HistoryLine* line = reader.next()) { ... }
//   if (reader.failure() != noError) { ... the read failed: what came before stands ... }
//
// A line's views last until the next call of next.
class HistoryReader {
 public:
  // Over bytes in memory, which outlive the reader.
  HistoryReader(std::string_view bytes, int thisYear);
  // Over an open file, read in blocks through the file services from offset from, which is
  // the start of a line.
  HistoryReader(DosFileSystem& dos, int handle, int thisYear, std::int64_t from = 0,
                Fields fields = Fields::read);

  // Lines that begin in [start, end) are of a write the journal records as unfinished.
  void markUnfinished(std::int64_t start, std::int64_t end) {
    unfinishedStart_ = start;
    unfinishedEnd_ = end;
  }

  // The next line; nullptr at the end of the history or when a read failed.
  const HistoryLine* next();

  // Whether an earlier line at offset is the text, followed by a line end: looked at in the
  // bytes at hand when they hold it, else read again (false for a pipe, which cannot be). A
  // read that fails ends the walk, as in next.
  bool holdsAt(std::int64_t offset, std::string_view text);

  // The code of the read that failed, noError when none did.
  DosError failure() const { return failure_; }

 private:
  // Reads more bytes after those from begin_ on, which move to the buffer's start; false at
  // the end of the file or when the read failed.
  bool readMore();
  const HistoryLine* take(std::size_t textEnd, std::size_t lineEnd);

  DosFileSystem* dos_ = nullptr;
  int handle_ = -1;
  int thisYear_;
  Fields fields_ = Fields::read;
  std::vector<char> block_;
  const char* bytes_ = nullptr;
  // The bytes at hand are [begin_, end_) of bytes_, which starts at offset bytesOffset_.
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::int64_t bytesOffset_ = 0;
  bool allRead_ = false;
  // Where a line too long to keep began, while its end is looked for.
  std::optional<std::int64_t> longLineStart_;
  std::int64_t unfinishedStart_ = 0;
  std::int64_t unfinishedEnd_ = 0;
  DosError failure_ = noError;
  HistoryLine line_;
};

}  // namespace tkrx
