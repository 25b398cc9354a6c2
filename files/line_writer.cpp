#include "files/line_writer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>

#include "files/file_watch.h"
#include "files/look_back.h"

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
    std::function<std::string_view()> choose;
    if (repeatOrder_ != nullptr && pendingSent_ == 0) {
      choose = [&] { return withoutRepeats(handle, lines); };
    }
    DosError error = noError;
    repeatsOfWrite_ = 0;
    try {
      // A write that waits for another program (a pipe, the lock) may end the run too.
      error = shared_ ? files_.dos().appendShared(handle, lines, journal_,
                                                  withoutTrailingBlanks(name_.view()), choose)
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
      const std::string_view failedName =
          shared_ && files_.dos().journalFailed() ? std::string_view(journalName_) : name_.view();
      // Every other converted line is on disk before the prompt waits. When that ends the run,
      // these lines stay for the one write of them at the end.
      files_.writeAll();
      try {
        retry = retryAfter(files_.watch(), FileOperation::write, failedName, hostError);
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

std::string_view LineWriter::withoutRepeats(int handle, std::string_view lines) {
  // The earliest key of the lines; none when one has none, whose repeat may be anywhere.
  std::optional<std::int64_t> earliest;
  bool everyLineKeyed = true;
  for (std::string_view rest = lines; !rest.empty();) {
    const std::size_t end = rest.find(lineEnd);
    const std::optional<std::int64_t> key = repeatOrder_->keyOf(rest.substr(0, end));
    everyLineKeyed = everyLineKeyed && key.has_value();
    if (key) {
      earliest = earliest ? std::min(*earliest, *key) : *key;
    }
    rest.remove_prefix(end + lineEnd.size());
  }
  const DosResult<FileStatus> status = files_.dos().status(handle);
  std::unordered_set<std::string> held =
      lastLines(files_.dos(), handle, status.value.size, *repeatOrder_,
                everyLineKeyed ? earliest : std::nullopt);
  chosen_.clear();
  for (std::string_view rest = lines; !rest.empty();) {
    const std::size_t end = rest.find(lineEnd);
    if (held.emplace(rest.substr(0, end)).second) {
      chosen_.append(rest.substr(0, end + lineEnd.size()));
    } else {
      ++repeatsOfWrite_;
    }
    rest.remove_prefix(end + lineEnd.size());
  }
  return chosen_;
}

}  // namespace tkrx
