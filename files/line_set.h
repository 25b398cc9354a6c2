#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/fingerprint_table.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services.h"
#include "platform/dos/history_index.h"

namespace tkrx {

// The lines a file holds, to leave the repeats out of what is appended to it (HISTORY=NEW):
// wherever a line stands, in whatever order the file's lines are, it is found. Each line the
// history's reader yields (files/history_reader.h), up to the last line end, is kept as a
// fingerprint and its offset in a FingerprintTable, and every
// fingerprint that matches is confirmed against the file's own bytes, so no line is taken for
// another by a collision. The set follows the file from run to run only in memory: the first
// look of a run reads the file from its start, later ones only what was added since. A file
// that is no longer what was read (another file, shorter, its last bytes changed) is read anew.
//
// With an index (keepIndex), the places are kept on disk instead (platform/dos/history_index.h)
// and follow the file from run to run: a run reads only the bytes added since the index's
// covered end, and keeps no table of the file's lines. An index that is not the file's (another
// file, past its end, its bytes before the covered end changed) is built anew from the file. An
// index that cannot be made, read or written is left for the rest of the run: the set works in
// memory as without one.
class LineSet {
 public:
  // Keeps the places in the index at that host path, for the file of that name (said while
  // the index is built from a large file).
  void keepIndex(std::string path, std::string fileName) {
    indexPath_ = std::move(path);
    fileName_ = std::move(fileName);
  }
  // The host's error of the index that could not be used, 0 while it serves or there is none.
  int indexFailure() const { return indexFailure_; }

  // Adds the lines the file, of size bytes, holds after those added so far: noError, or the
  // code of a read that failed (the host's error is the file system's latest).
  [[nodiscard]] DosError catchUp(DosFileSystem& dos, int handle, std::int64_t size);

  // Whether the file holds the line (without its line end), of that fingerprint (byteCheck),
  // confirmed against its bytes.
  [[nodiscard]] DosResult<bool> holds(DosFileSystem& dos, int handle, std::string_view line,
                                      std::uint64_t fingerprint);
  // After this run appended the lines (each with its line end) and the file ended at end, under
  // the file's lock: they go in without being read back. What stood between the lines read and them
  // (a line end put first, another program's bytes) is not looked at: its repeats are written
  // again.
  void addWritten(DosFileSystem& dos, std::string_view lines,
                  std::span<const std::uint64_t> fingerprints, std::int64_t end);

  // Before looks for many lines: each of their fingerprints asked ahead of the looks.
  void prefetch(std::uint64_t fingerprint) const {
    if (indexed_) {
      index_.prefetch(fingerprint);
    } else {
      table_.prefetch(fingerprint);
    }
  }

 private:
  void clear();
  // catchUp through the index; indexError is the host's error of the index when it failed.
  [[nodiscard]] DosError catchUpIndexed(DosFileSystem& dos, int handle, std::int64_t size,
                                        const FileIdentity& identity, int& indexError);
  // Builds the index anew from the whole file.
  [[nodiscard]] DosError rebuildIndex(DosFileSystem& dos, int handle, std::int64_t size,
                                      const FileIdentity& identity, int& indexError);
  // Gives the index up for the run: the next look reads the file into memory.
  void dropIndex(int hostError);
  // The check of the file's last bytes before end.
  [[nodiscard]] DosResult<std::uint64_t> tailCheckAt(DosFileSystem& dos, int handle,
                                                     std::int64_t end);

  FingerprintTable table_;
  bool started_ = false;
  // The lines before it are in the set.
  std::int64_t coveredTo_ = 0;
  std::uint64_t tailCheck_ = 0;
  FileIdentity identity_;
  std::string indexPath_;
  std::string fileName_;
  HistoryIndex index_;
  // The index serves: coveredTo_ and tailCheck_ are its header's.
  bool indexed_ = false;
  int indexFailure_ = 0;
};

}  // namespace tkrx
