#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/dos/append_journal.h"
#include "platform/dos/file_services.h"
#include "platform/dos/text_bytes.h"

// The appends of runs that write one file at once (the history): the lock, the journal and the
// cut back. The protocol, as the invariants every run keeps:
//
// 1. Every change of the file by a run (an append, a cut back) and every write of its journal
//    is made under the file's exclusive lock (flock), which every run takes. Where the host has
//    no lock for an ordinary file (ENOLCK, ENOSYS: a network file system without them), the
//    append fails with that reason and nothing is written or cut. A file has one journal,
//    beside its real path, whatever symbolic link it is reached through; a file under two hard
//    links has none of its own, so each name keeps its own journal: the record of one never
//    matches what the other's append left (rule 5), so neither cuts the other's bytes, and a
//    torn remainder is cut back only through the name that left it, before any other append. A pipe
//    or a device is never journaled (its bytes cannot be cut back) and takes the bytes without a
//    lock if it has none.
// 2. At rest the journal is missing, holds a cleared record, or holds the record of an append
//    that a kill cut short. On disk, the file's bytes are the whole appends of every run, and
//    after them at most the torn remainder of that one append.
// 3. Step one of an append, under the lock: the journal is read and the file cut back as 5
//    says. Step two: the record of the append is written over the journal: the file's device
//    and inode, its size (start), the check of its last bytes, how many bytes the append adds
//    (the line end put first included), and the check of the append's bytes up to each
//    tearGranule boundary of the file inside it. Step three: the bytes go out in one write.
//    Step four: the record is cleared. Then the lock is given back, at once: it is never held
//    while the run converts.
// 4. A kill before step two leaves the journal as it was (cleared, by step one). A kill at step
//    two leaves a journal that is no whole record, which the next append clears. A kill at
//    step three leaves the file at its start size, whole, or (Linux stops a write to a file only
//    between two of its pages) at one of the recorded boundaries, holding the append's own bytes
//    up to it; the record stays. A kill at step four leaves the record of a whole append.
// 5. The next append, of this run or a later one, cuts the file back to the record's start only
//    when the file is exactly the torn remainder of the recorded append: the same device and
//    inode, a size that is one of its torn ends, and both checks agreeing with the file's bytes.
//    Anything else (an append whole or not begun, another program's bytes after it, a restored,
//    edited or copied file, the journal of another file) clears the record and cuts nothing. A
//    journal that is no record (another length or content, a count past journaledAppendMost)
//    is cleared too. A journal that is a link or no ordinary file is refused: no append.
// 6. A write of this run that falls short is taken back by append; when that fails, the record
//    gains the end this run knows it left, and the cut back of 5 follows at once or, failing
//    that too, at the next append. A journal that cannot be read or written, or takes a record
//    short, fails the append before any byte of it goes out.
// 7. A power cut is not covered: neither the file nor the journal is synced to the disk, so a
//    power cut may leave the file without its last appends, or ending in zeros, and the journal
//    with an older record or none. Rule 5 then finds no torn remainder and cuts nothing: a
//    power cut may leave a fragment (which the history's reader skips), never cut a line.
// 8. The index of the file's lines (HISTORY=NEW, platform/dos/history_index.h) stands beside
//    the journal, as CHISTORY.IDX, and is read and written only under the same lock: at the
//    look for repeats (choose) its header is read again and trusted only when it names this
//    file, covers no more than its size and the check of the 16 bytes before its covered end
//    agrees; then only the bytes after that end are added, else it is built anew (cut to zero,
//    the slots written, the header last). After the write (afterWrite, still under the lock)
//    the slots of the lines written go in, then the header with the new covered end. A kill
//    before the header leaves one that covers less, whose slots past its end are ignored: the
//    next look catches up. A kill in a build leaves no whole header: the next look builds it
//    anew. The index is a hint: a line it names is left out only when the file's own bytes
//    are that line, so no index, however wrong, loses a quote; one that cannot be made, read
//    or written leaves the look to a table in memory. A power cut may leave it wrong, as 7
//    says of the file: the checks of its header then have it built anew, or it lets repeats by.
//
// Every host call of it, the journal's and the index's included, goes through calls_, the seam
// a test fills with failing calls.

namespace tkrx {
namespace {

// A lock held elsewhere is asked for again this often.
constexpr int lockPollMilliseconds = 50;

constexpr std::string_view lineEnd = "\r\n";

// Gives a file's exclusive lock back when it goes, when it was had.
class HeldLock {
 public:
  HeldLock(HostFileCalls& calls, int handle, bool held)
      : calls_(calls), handle_(handle), held_(held) {}
  ~HeldLock() {
    if (held_) {
      calls_.flock(handle_, LOCK_UN);
    }
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  HostFileCalls& calls_;
  int handle_;
  bool held_;
};

}  // namespace

DosFileSystem::Lock DosFileSystem::lockFile(int handle, std::string_view fileName) {
  const std::int64_t start = calls_.steadyMilliseconds();
  bool waiting = false;
  bool said = false;
  for (;;) {
    if (calls_.flock(handle, LOCK_EX | LOCK_NB) == 0) {
      return {LockHeld::held, 0};
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return {LockHeld::none, errno};
    }
    const std::int64_t waited = calls_.steadyMilliseconds() - start;
    if (waited >= std::int64_t{lockGiveUpSeconds} * 1000) {
      return {LockHeld::givenUp, EWOULDBLOCK};
    }
    if (waits_ != nullptr) {
      if (!waiting) {
        waiting = true;
        waits_->beforeWait();
      }
      if (!said && waited >= lockNoticeMilliseconds) {
        said = true;
        waits_->lockAwaited(fileName);
      }
    }
    // A signal cuts the sleep short; it is answered before the lock is asked for again.
    calls_.sleep(lockPollMilliseconds);
    if (waits_ != nullptr) {
      waits_->answerSignals();
    }
  }
}

int DosFileSystem::readAt(int handle, std::int64_t offset, std::span<char> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = uninterrupted(waits_, [&] {
      return calls_.pread(handle, bytes.data() + done, bytes.size() - done,
                          offset + static_cast<std::int64_t>(done));
    });
    if (count < 0) {
      return errno;
    }
    if (count == 0) {
      return EIO;
    }
    done += static_cast<std::size_t>(count);
  }
  return 0;
}

DosError DosFileSystem::appendShared(int handle, std::string_view bytes, AppendJournal& journal,
                                     std::string_view fileName,
                                     const std::function<ChosenBytes()>& choose,
                                     const std::function<void()>& afterWrite) {
  appendFailure_ = AppendFailure::inWrite;
  struct stat status {};
  if (calls_.fstat(handle, &status) != 0) {
    return fail(errno);
  }
  // Only a file's bytes can be cut back; a device or a pipe keeps what it is given.
  const bool journaled = S_ISREG(status.st_mode);
  const Lock locked = lockFile(handle, fileName);
  if (locked.held == LockHeld::givenUp || (journaled && locked.held == LockHeld::none)) {
    return fail(locked.hostError);
  }
  const HeldLock lock(calls_, handle, locked.held == LockHeld::held);
  if (journaled) {
    if (const int error = rollBack(handle, journal); error != 0) {
      return fail(error);
    }
    if (calls_.fstat(handle, &status) != 0) {
      return fail(errno);
    }
  }
  if (choose) {
    const ChosenBytes chosen = choose();
    if (chosen.readError != 0) {
      appendFailure_ = AppendFailure::inRead;
      return fail(chosen.readError);
    }
    bytes = chosen.bytes;
    if (bytes.empty()) {
      return succeed();
    }
  }
  if (!journaled) {
    const DosError error = append(handle, bytes);
    if (error == noError && afterWrite) {
      afterWrite();
    }
    return error;
  }
  // The file's last bytes: a line end is put first when its last line has none, and the record
  // keeps their check.
  std::array<char, checkedBytesBefore> last{};
  const std::size_t lastLength =
      static_cast<std::size_t>(std::min<std::int64_t>(status.st_size, checkedBytesBefore));
  const std::span<char> lastBytes(last.data(), lastLength);
  if (const int error = readAt(handle, status.st_size - lastLength, lastBytes); error != 0) {
    appendFailure_ = AppendFailure::inRead;
    return fail(error);
  }
  const bool lineEndFirst = lastLength > 0 && lastBytes.back() != '\n' && lastBytes.back() != ctrlZ;
  const std::array<std::string_view, 2> parts{lineEndFirst ? lineEnd : std::string_view(), bytes};
  // More than one record can name is never journaled, so never written.
  if (static_cast<std::int64_t>(parts[0].size() + bytes.size()) > journaledAppendMost) {
    return fail(EFBIG);
  }
  AppendRecord record = appendRecordOf(status.st_dev, status.st_ino, status.st_size,
                                       std::string_view(last.data(), lastLength), parts);
  if (const int error = journal.write(calls_, record); error != 0) {
    appendFailure_ = AppendFailure::inJournal;
    static_cast<void>(journal.clear(calls_));
    return fail(error);
  }
  std::string joined;
  if (lineEndFirst) {
    joined.reserve(lineEnd.size() + bytes.size());
    joined.append(lineEnd).append(bytes);
  }
  const std::string_view written = lineEndFirst ? std::string_view(joined) : bytes;
  const DosError error = append(handle, written);
  if (error == noError) {
    // A record left behind names an append that is whole: the next one only clears it.
    static_cast<void>(journal.clear(calls_));
    if (afterWrite) {
      afterWrite();
    }
    return succeed();
  }
  // All of the bytes or none: what the take-back left is cut back to where the append began,
  // or the record stays for the next append to do it, so the retry hands over every byte again.
  const int hostError = lastHostError_;
  if (bytesLeftBehind_ > 0 && bytesLeftBehind_ < written.size()) {
    const auto end = static_cast<std::int64_t>(record.start + bytesLeftBehind_);
    const auto after = std::ranges::find_if(record.tornEnds,
                                            [&](const TornEnd& torn) { return torn.size >= end; });
    if (after == record.tornEnds.end() || after->size != end) {
      record.tornEnds.insert(after, {end, byteCheck(written.substr(0, bytesLeftBehind_))});
    }
    static_cast<void>(journal.write(calls_, record));
  }
  static_cast<void>(rollBack(handle, journal));
  lastHostError_ = hostError;
  bytesLeftBehind_ = 0;
  return error;
}

int DosFileSystem::checkTorn(int handle, const AppendRecord& record, bool& torn) {
  torn = false;
  struct stat status {};
  if (calls_.fstat(handle, &status) != 0) {
    return errno;
  }
  if (!mayBeTornRemainder(record, status.st_dev, status.st_ino, status.st_size)) {
    return 0;
  }
  const std::size_t beforeLength =
      static_cast<std::size_t>(std::min<std::int64_t>(record.start, checkedBytesBefore));
  std::string bytes(beforeLength + static_cast<std::size_t>(status.st_size - record.start), '\0');
  if (const int error =
          readAt(handle, record.start - static_cast<std::int64_t>(beforeLength), bytes);
      error != 0) {
    return error;
  }
  const std::string_view all(bytes);
  torn = isTornRemainder(record, status.st_dev, status.st_ino, status.st_size,
                         all.substr(0, beforeLength), all.substr(beforeLength));
  return 0;
}

int DosFileSystem::rollBack(int handle, AppendJournal& journal) {
  const JournalRead read = journal.read(calls_);
  if (read.hostError != 0) {
    appendFailure_ = AppendFailure::inJournal;
    return read.hostError;
  }
  if (read.record && read.record->count == 0) {
    return 0;
  }
  bool torn = false;
  if (read.record) {
    if (const int error = checkTorn(handle, *read.record, torn); error != 0) {
      return error;
    }
  }
  if (torn &&
      uninterrupted(waits_, [&] { return calls_.ftruncate(handle, read.record->start); }) != 0) {
    return errno;
  }
  const int error = journal.clear(calls_);
  if (error != 0) {
    appendFailure_ = AppendFailure::inJournal;
  }
  return error;
}

HostPath DosFileSystem::journalPathOf(std::string_view fileName, std::string_view journalName) {
  const HostPath file = pathOf(fileName);
  struct stat status {};
  if (::lstat(file.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
    return pathOf(journalName);
  }
  const std::size_t slash = file.fullPath.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = file.fullPath.find('.', nameStart);
  const std::size_t extension = journalName.rfind('.');
  std::string path = file.fullPath.substr(0, dot) +
                     std::string(journalName.substr(
                         extension == std::string_view::npos ? journalName.size() : extension));
  // A real file that already has the journal's name keeps its journal beside the link.
  if (path == file.fullPath) {
    return pathOf(journalName);
  }
  return {path, path, false};
}

std::optional<std::pair<std::int64_t, std::int64_t>> DosFileSystem::tornAppend(
    int handle, const std::string& journalPath) {
  const JournalRead read = readJournal(calls_, journalPath);
  bool torn = false;
  if (read.hostError != 0 || !read.record || read.record->count == 0 ||
      checkTorn(handle, *read.record, torn) != 0 || !torn) {
    return std::nullopt;
  }
  return std::pair(read.record->start, read.record->start + read.record->count);
}

}  // namespace tkrx
