#include "files/line_writer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "files/file_watch.h"
#include "files/fingerprint_table.h"
#include "platform/dos/append_journal.h"

namespace tkrx {
namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
  return text.substr(0, trimmedLength(text));
}

// Sets a flag for as long as it lives.
class RaisedWhileAlive {
 public:
  explicit RaisedWhileAlive(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~RaisedWhileAlive() { flag_ = was_; }
  RaisedWhileAlive(const RaisedWhileAlive&) = delete;
  RaisedWhileAlive& operator=(const RaisedWhileAlive&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

LineWriter::LineWriter(FileTable& files, const FixedText& name, int recordLength)
    : files_(files), name_(name), recordLength_(static_cast<std::size_t>(recordLength)) {}

DosError LineWriter::addLine(int handle, std::string_view text) {
  const std::string_view line = withoutTrailingBlanks(text.substr(0, recordLength_));
  DosError error = noError;
  if (pendingLength_ + line.size() + lineEnd.size() > pendingCapacity) {
    error = writePending(handle, WriteFailure::asked);
  }
  char* const room = pendingRoom(line.size());
  addPendingLine(room, std::copy(line.begin(), line.end(), room));
  return error;
}

void LineWriter::shareWithOtherRuns(std::string journalPath, std::string journalName) {
  shared_ = true;
  // The index of the file's lines stands where its journal does, as CHISTORY.IDX.
  std::string indexPath =
      journalPath.substr(0, journalPath.rfind('.')) + std::string(indexExtension);
  held_.keepIndex(std::move(indexPath), std::string(withoutTrailingBlanks(name_.view())));
  journal_.name(std::move(journalPath));
  journalName_ = std::move(journalName);
}

DosError LineWriter::writePending(int handle, WriteFailure failure) {
  if (writing_) {
    return noError;
  }
  const RaisedWhileAlive writing(writing_);
  while (pendingLength_ > 0) {
    const std::string_view lines(pending_.get() + pendingSent_, pendingLength_ - pendingSent_);
    // Repeats are looked for among whole lines: not in the rest of a write to a pipe.
    std::function<ChosenBytes()> choose;
    if (repeats_ == Repeats::leftOut && pendingSent_ == 0) {
      choose = [&] { return withoutRepeats(handle, lines); };
    }
    // The lines chosen go in while the lock is still held: the file ends in them.
    std::function<void()> afterWrite;
    if (choose) {
      afterWrite = [&] {
        const DosResult<FileStatus> status = files_.dos().status(handle);
        if (status.ok()) {
          held_.addWritten(files_.dos(), chosen_, chosenFingerprints_, status.value.size);
        }
      };
    }
    DosError error = noError;
    repeatsOfWrite_ = 0;
    try {
      // A write that waits for another program (a pipe, the lock) may end the run too.
      error = shared_ ? files_.dos().appendShared(handle, lines, journal_,
                                                  withoutTrailingBlanks(name_.view()), choose,
                                                  afterWrite)
                      : files_.dos().append(handle, lines);
    } catch (...) {
      // The run ends: these lines are given up, and shutdown does not ask about them again.
      dropPending();
      throw;
    }
    if (error == noError) {
      repeatsLeftOut_ += repeatsOfWrite_;
      dropPending();
      return noError;
    }
    // What the file holds already of a write that could not be taken back is not sent again.
    pendingSent_ += files_.dos().bytesLeftBehind();
    bool retry = false;
    if (failure == WriteFailure::asked) {
      const int hostError = files_.dos().lastHostError();
      const AppendFailure part = shared_ ? files_.dos().appendFailure() : AppendFailure::inWrite;
      const std::string_view failedName =
          part == AppendFailure::inJournal ? std::string_view(journalName_) : name_.view();
      const FileOperation operation =
          part == AppendFailure::inRead ? FileOperation::read : FileOperation::write;
      // Every other converted line is on disk before the prompt waits. When that ends the run,
      // these lines stay for the one write of them at the end.
      files_.writeAll();
      try {
        retry = retryAfter(files_.watch(), operation, failedName, hostError);
      } catch (...) {
        // The run ends: these lines are given up, and shutdown does not ask about them again.
        dropPending();
        throw;
      }
    }
    if (!retry) {
      dropPending();
      return error;
    }
  }
  return noError;
}

ChosenBytes LineWriter::withoutRepeats(int handle, std::string_view lines) {
  DosFileSystem& dos = files_.dos();
  // A pipe or a device holds no lines to look in: every line goes, as with repeats written.
  if (!dos.isOrdinary(handle)) {
    return {lines};
  }
  const DosResult<FileStatus> status = dos.status(handle);
  const DosError caughtUp =
      status.ok() ? held_.catchUp(dos, handle, status.value.size) : status.error;
  if (caughtUp != noError) {
    return {{}, dos.lastHostError()};
  }
  // The lines of this write are in the file only once it has gone out: until then they are
  // looked for among those chosen, by their places in the pending lines.
  FingerprintTable chosenLines;
  chosen_.clear();
  fingerprints_.clear();
  chosenFingerprints_.clear();
  for (std::string_view rest = lines; !rest.empty();) {
    const std::size_t end = rest.find(lineEnd);
    fingerprints_.push_back(byteCheck(rest.substr(0, end)));
    held_.prefetch(fingerprints_.back());
    rest.remove_prefix(end + lineEnd.size());
  }
  std::size_t n = 0;
  for (std::string_view rest = lines; !rest.empty(); ++n) {
    const std::size_t end = rest.find(lineEnd);
    const std::string_view line = rest.substr(0, end);
    const auto place = static_cast<std::int64_t>(line.data() - lines.data());
    rest.remove_prefix(end + lineEnd.size());
    const std::uint64_t fingerprint = fingerprints_[n];
    bool repeat = chosenLines.anyOf(fingerprint, [&](std::int64_t earlier) {
      return lines.substr(static_cast<std::size_t>(earlier), line.size() + 1) ==
             std::string_view(line.data(), line.size() + 1);
    });
    if (!repeat) {
      const DosResult<bool> held = held_.holds(dos, handle, line, fingerprint);
      if (!held.ok()) {
        return {{}, dos.lastHostError()};
      }
      repeat = held.value;
    }
    if (repeat) {
      ++repeatsOfWrite_;
      continue;
    }
    chosenLines.insert(fingerprint, place);
    chosenFingerprints_.push_back(fingerprint);
    chosen_.append(line).append(lineEnd);
  }
  return {chosen_};
}

}  // namespace tkrx
