#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/history_reader.h"
#include "platform/dos/file_services.h"

namespace tkrx {

// The history's name: fixed, in the current directory.
inline constexpr std::string_view historyFileName = "CHISTORY.TXT";

// The history opened for reading, as the export and the chart read it. The bytes of a write
// its journal records as unfinished (a kill's, until the next conversion cuts them back) are
// marked as no quotes. The handle is given back when it goes.
class HistorySource {
 public:
  HistorySource(DosFileSystem& dos, int thisYear);
  ~HistorySource();
  HistorySource(const HistorySource&) = delete;
  HistorySource& operator=(const HistorySource&) = delete;

  // There is no history (no such file, or no such directory): nothing to read, no failure.
  bool missing() const { return missing_; }
  // The stop's message when the history is there and cannot be opened for reading.
  const std::optional<std::string>& failure() const { return failure_; }
  // The history's lines, when it is neither missing nor failed.
  HistoryReader& reader() { return *reader_; }

 private:
  DosFileSystem& dos_;
  int handle_ = -1;
  bool missing_ = false;
  std::optional<std::string> failure_;
  std::optional<HistoryReader> reader_;
};

}  // namespace tkrx
