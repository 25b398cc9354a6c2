#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/append_journal.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_file_calls.h"
#include "platform/dos/path.h"

namespace tkrx {

// The outcome of a DOS call: its value, or a DOS error code (noError for success).
template <typename T>
struct [[nodiscard]] DosResult {
  T value{};
  DosError error = noError;

  bool ok() const { return error == noError; }
};

// What makes a file the same file under any of its names.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
  std::int64_t size = 0;
  FileIdentity identity;
  // A file of bytes that come to an end: an ordinary file or a pipe, not a device.
  bool readable = false;
  bool writable = false;
};

// What a file is opened for. Only a named pipe, which opens one way, tells them apart.
enum class OpenFor { writing, reading };

// What create does with a file that exists already.
enum class ExistingBytes { cut, kept };

// What appendShared's choose gives: the bytes to write, or the host's error of a read of the
// file that failed (nothing is then written).
struct ChosenBytes {
  std::string_view bytes;
  int readError = 0;
};

// Where the latest appendShared failed: writing the file, in its journal, or reading the file
// for choose.
enum class AppendFailure { inWrite, inJournal, inRead };

// DOS file services on the host. Handles are the host's descriptors; failures come back as
// DOS error codes, and the host's own error number of the latest call is kept for the report
// of a fatal error.
class DosFileSystem {
 public:
  DosFileSystem();
  explicit DosFileSystem(HostFileCalls& calls) : calls_(calls) {}

  // Without them a call cut short by a signal is only tried again, and a lock waited for
  // without a word.
  void waitWith(CallWaits* waits) { waits_ = waits; }

  // Where a DOS name leads, with every directory looked in listed once for this file system.
  HostPath pathOf(std::string_view dosName) { return hostPathOf(dosName, listings_); }

  // Opens an existing file for reading and writing, else for writing only, else for reading
  // only; shared and without locks. Never creates a file. Every write goes to the file's end.
  // A named pipe opens one way, for reading when it is opened for it (so that it comes to an end
  // when its writer is done), else for writing; either waits for the other end.
  DosResult<int> open(const HostPath& path, OpenFor purpose = OpenFor::writing);

  // Cuts an existing file to length zero or makes a new one, and opens it as open does. With
  // ExistingBytes::kept an existing file keeps what it holds.
  DosResult<int> create(const HostPath& path, ExistingBytes existing = ExistingBytes::cut);

  // A device has no length: cutting one changes nothing and succeeds.
  [[nodiscard]] DosError truncate(int handle, std::int64_t length);

  // Reads up to buffer.size() bytes from offset on; 0 bytes at the end of the file. A pipe is
  // read where it stands, which is offset when it is read straight through. An ordinary file
  // that gives 0 bytes before its end is read again, and fails when it still gives none.
  DosResult<std::size_t> read(int handle, std::int64_t offset, std::span<char> buffer);

  // Adds the bytes at the file's end in one write. A write that falls short is taken back when
  // its bytes are still the file's last, so the file gets all of the bytes or none; bytes that
  // another writer has put after them stay. A take-back that fails is the append's failure, with
  // its own host error.
  [[nodiscard]] DosError append(int handle, std::string_view bytes);
  // How many of the bytes of the latest failed append the file holds: a short write that was not
  // taken back (to a pipe or a device, with another writer's bytes after it, or when the take-back
  // failed). A retry hands over only the bytes after them. Always 0 after appendShared to an
  // ordinary file, whose journal cuts such bytes back.
  std::size_t bytesLeftBehind() const { return bytesLeftBehind_; }
  // append for a file that other runs append to at the same time, under a lock that they take
  // too, with the protocol of platform/dos/shared_append.cpp: a last line left without its
  // line end (by another program) gets one first, so that it never joins the first of the
  // bytes. A lock held elsewhere is waited for, said under the file's name after
  // lockNoticeMilliseconds, and given up after lockGiveUpSeconds (EWOULDBLOCK); an ordinary
  // file the host cannot lock is not written (ENOLCK). The append is recorded in the journal
  // while it is under way, and an append that the journal shows cut short by a kill is cut
  // back first, when the file is exactly what that append left. When the journal cannot be
  // read or written the bytes are not written: the failure is the append's, and
  // appendFailure says so. With choose, the bytes written are those it gives, asked once the
  // lock is held and the file is cut back, so that it can look at the file as every other run
  // leaves it; nothing is written when it gives none.
  // afterWrite is called once the bytes are written, with the lock still held.
  [[nodiscard]] DosError appendShared(int handle, std::string_view bytes, AppendJournal& journal,
                                      std::string_view fileName = {},
                                      const std::function<ChosenBytes()>& choose = {},
                                      const std::function<void()>& afterWrite = {});

  // Where the latest failed appendShared failed.
  AppendFailure appendFailure() const { return appendFailure_; }

  // The path of the journal of the file a DOS name leads to: beside the file's real path, so
  // that every name a symbolic link gives the file shares one journal. The journal keeps the
  // real file's name with the extension of journalName in place of its own; a file reached by
  // its own name has the journal journalName leads to.
  HostPath journalPathOf(std::string_view fileName, std::string_view journalName);

  // The bytes [start, end) of the file that its journal at that path records as an append a
  // kill cut short, when the file is exactly its torn remainder; read only, without the lock,
  // and nothing when the journal is missing, holds no such record or cannot be read.
  std::optional<std::pair<std::int64_t, std::int64_t>> tornAppend(int handle,
                                                                  const std::string& journalPath);

  DosResult<FileStatus> status(int handle);

  // The host's calls this file system makes, for a file of its own beside one of its files.
  HostFileCalls& hostCalls() { return calls_; }
  // Says that the index of the file of that name is being built.
  void sayIndexing(std::string_view fileName) {
    if (waits_ != nullptr) {
      waits_->indexing(fileName);
    }
  }

  // Whether a handle that open or create gave is on an ordinary file: its bytes can be read
  // again at any offset (a pipe's cannot).
  bool isOrdinary(int handle) const;

  // The identity of the file a path names, when it exists.
  std::optional<FileIdentity> identityOf(const HostPath& path) const;

  void close(int handle);

  // The host's error number of the latest call, 0 when it succeeded.
  int lastHostError() const { return lastHostError_; }

 private:
  DosError succeed();
  DosError fail(int hostError, bool directoryMissing = false);
  // Cuts the file back when it is the torn remainder the journal's record names, and clears
  // the record; 0 or the host's error number.
  [[nodiscard]] int rollBack(int handle, AppendJournal& journal);
  // Whether the file's bytes after the record's start are its torn remainder; 0 or the host's
  // error number of a read that failed.
  [[nodiscard]] int checkTorn(int handle, const AppendRecord& record, bool& torn);
  // Reads all of the bytes at offset; 0, EIO for a file that ends first, or the host's error.
  [[nodiscard]] int readAt(int handle, std::int64_t offset, std::span<char> bytes);
  // Before a call on a file that may wait for another program.
  void beforeWait();
  // Notes whether a handle opened here is on an ordinary file (kind S_IFREG).
  void noteKind(int handle, mode_t kind);
  enum class LockHeld { held, none, givenUp };
  struct Lock {
    LockHeld held = LockHeld::none;
    // Why it is not held.
    int hostError = 0;
  };
  // Waits for the exclusive lock of a file, as appendShared says; none, with the host's
  // reason, where the file takes no lock.
  Lock lockFile(int handle, std::string_view fileName);

  HostFileCalls hostCalls_;
  HostFileCalls& calls_;
  CallWaits* waits_ = nullptr;
  DirectoryListings listings_;
  int lastHostError_ = 0;
  std::size_t bytesLeftBehind_ = 0;
  AppendFailure appendFailure_ = AppendFailure::inWrite;
  // Which of the handles opened here are on ordinary files.
  std::vector<bool> ordinaryHandles_;
};

}  // namespace tkrx
