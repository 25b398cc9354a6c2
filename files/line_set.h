#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "files/fingerprint_table.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services.h"

namespace tkrx {

// The lines a file holds, to leave the repeats out of what is appended to it (HISTORY=NEW):
// wherever a line stands, in whatever order the file's lines are, it is found. Each line the
// history's reader yields (files/history_reader.h), up to the last line end, is kept as a
// fingerprint and its offset in a FingerprintTable, and every
// fingerprint that matches is confirmed against the file's own bytes, so no line is taken for
// another by a collision. The set follows the file from run to run only in memory: the first
// look of a run reads the file from its start, later ones only what was added since. A file
// that is no longer what was read (another file, shorter, its last bytes changed) is read anew.
class LineSet {
 public:
  // Adds the lines the file, of size bytes, holds after those added so far: noError, or the
  // code of a read that failed (the host's error is the file system's latest).
  [[nodiscard]] DosError catchUp(DosFileSystem& dos, int handle, std::int64_t size);

  // Whether the file holds the line (without its line end), of that fingerprint (byteCheck),
  // confirmed against its bytes.
  [[nodiscard]] DosResult<bool> holds(DosFileSystem& dos, int handle, std::string_view line,
                                      std::uint64_t fingerprint);
  // After this run appended the lines (each with its line end) and the file ended at end: they
  // go in without being read back. What stood between the lines read and them (a line end put
  // first, another program's bytes) is not looked at: its repeats are written again.
  void addWritten(std::string_view lines, std::span<const std::uint64_t> fingerprints,
                  std::int64_t end);

  // Before looks for many lines: each of their fingerprints asked ahead of the looks.
  void prefetch(std::uint64_t fingerprint) const { table_.prefetch(fingerprint); }

 private:
  void clear();
  // The check of the file's last bytes before end.
  [[nodiscard]] DosResult<std::uint64_t> tailCheckAt(DosFileSystem& dos, int handle,
                                                     std::int64_t end);

  FingerprintTable table_;
  bool started_ = false;
  // The lines before it are in the set.
  std::int64_t coveredTo_ = 0;
  std::uint64_t tailCheck_ = 0;
  FileIdentity identity_;
};

}  // namespace tkrx
