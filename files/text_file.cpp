#include "files/text_file.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "files/control_bytes.h"
#include "files/file_name.h"
#include "files/look_back.h"
#include "files/record_fill.h"
#include "platform/dos/errors.h"
#include "platform/dos/path.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
  return text.substr(0, trimmedLength(text));
}

// What a line of a file of records of the width holds of a text: its first width characters,
// without their trailing blanks.
std::string_view recordLine(std::string_view text, int width) {
  return withoutTrailingBlanks(text.substr(0, static_cast<std::size_t>(width)));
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

std::string journalNameOf(std::string_view dosName) {
  const std::size_t nameStart = dosName.find_last_of(":\\/") + 1;
  const std::size_t dot = dosName.find('.', nameStart);
  return std::string(dosName.substr(0, dot)) + std::string(journalExtension);
}

TextFile::TextFile(FileTable& files, const FixedText& name, int recordLength)
    : files_(files), name_(name), record_(recordLength), scratch_(recordLength) {}

TextFile::~TextFile() {
  close();
}

void TextFile::open() {
  openFile(OpenFor::writing);
}

void TextFile::openFile(OpenFor purpose) {
  setError(noError);
  if (isOpen()) {
    return;
  }
  std::optional<HostPath> path = checkedPath();
  if (!path) {
    return;
  }
  const DosResult<int> opened = dos().open(*path, purpose);
  if (!opened.ok()) {
    setError(opened.error);
    return;
  }
  const DosResult<FileStatus> status = dos().status(opened.value);
  if (!status.ok() || files_.holds(path->fullPath, status.value.identity)) {
    dos().close(opened.value);
    setError(status.ok() ? fileAlreadyOpen : status.error);
    return;
  }
  adopt(opened.value, std::move(path->fullPath), status.value);
}

void TextFile::rewind() {
  openFile(OpenFor::reading);
  if (!isOpen()) {
    return;
  }
  // A device that reads without end (zeros, a terminal) is no text file.
  if (!readable_) {
    close();
    setError(accessDenied);
    return;
  }
  writePending(WriteFailure::asked);
  readSinceRewind_ = false;
  linePosition_ = 0;
  readAhead_.forget();
  const DosResult<std::string_view> first = bytesAt(0);
  atEnd_ = first.value.empty() || first.value.front() == ctrlZ;
  if (atEnd_) {
    setError(first.ok() ? endOfFile : first.error);
  }
  positioned_ = true;
}

void TextFile::readNext() {
  setError(noError);
  if (!isOpen() || !positioned_) {
    setError(recordNotAvailable);
    return;
  }
  // Only a file that is written too has lines waiting.
  if (pendingLength_ > 0) {
    writePending(WriteFailure::asked);
  }
  const std::int64_t start = readSinceRewind_ ? linePosition_ + consumed_ : linePosition_;
  readSinceRewind_ = true;
  // The bytes at hand come back in registers, not through memory: a line takes few enough
  // cycles that a store-to-load forwarding stall shows (bench/README.md, "The last round").
  std::string_view bytes = readAhead_.heldAt(start);
  DosError readError = noError;
  if (bytes.empty()) {
    const DosResult<std::string_view> read = bytesAt(start);
    bytes = read.value;
    readError = read.error;
  }
  if (const std::size_t plainLine = readError == noError ? takenAsItStands(bytes) : 0;
      plainLine > 0) {
    linePosition_ = start;
    consumed_ = static_cast<std::int64_t>(plainLine);
    atEnd_ = bytes.size() > plainLine ? bytes[plainLine] == ctrlZ : endsAt(start + consumed_);
    return;
  }
  readThroughScratch(start, bytes, readError);
}

void TextFile::readThroughScratch(std::int64_t start, std::string_view first, DosError firstError) {
  DosResult<std::string_view> bytes{first, firstError};
  scratch_.clear();
  std::int64_t taken = 0;
  DosError readError = noError;
  for (;;) {
    readError = bytes.error;
    if (bytes.value.empty()) {
      break;
    }
    taken += static_cast<std::int64_t>(scratch_.take(bytes.value));
    if (scratch_.ended()) {
      break;
    }
    if (files_.watch_ != nullptr) {
      files_.watch_->poll();
    }
    bytes = bytesAt(start + taken);
  }
  // Set again at the end: help, reachable from the poll's stop prompt, opens files too.
  if (readError != noError) {
    setError(readError);
  } else if (taken == 0) {
    setError(endOfFile);
  } else {
    fillRecord(scratch_.line(), record_);
    setError(noError);
  }
  atEnd_ = readError != noError || endsAt(start + taken);
  linePosition_ = start;
  consumed_ = taken;
}

std::size_t TextFile::takenAsItStands(std::string_view bytes) {
  const std::size_t width = static_cast<std::size_t>(record_.width());
  for (std::size_t at = firstControlByte(bytes, 0); at < bytes.size();
       at = firstControlByte(bytes, at + 1)) {
    const char byte = bytes[at];
    const bool returnBeforeFeed = byte == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
    if (byte == '\n' || returnBeforeFeed) {
      record_.store(bytes.substr(0, at));
      return at + (returnBeforeFeed ? 2 : 1);
    }
    // Any other carriage return or a Ctrl-Z is for the scratch line; so is a TAB in the record.
    if (byte == '\r' || byte == ctrlZ || (byte == '\t' && at < width)) {
      return 0;
    }
  }
  return 0;
}

bool TextFile::atEnd() const {
  return !isOpen() || atEnd_;
}

void TextFile::create() {
  makeFile(ExistingBytes::cut);
}

void TextFile::openOrMake() {
  open();
  if (files_.errorCode() == fileNotFound) {
    makeFile(ExistingBytes::kept);
  }
  shared_ = isOpen();
  if (shared_) {
    journal_.name(dos().pathOf(journalNameOf(*preparedFileName(name_.view()))).path);
  }
}

void TextFile::makeFile(ExistingBytes existing) {
  setError(noError);
  if (isOpen()) {
    setError(fileAlreadyOpen);
    return;
  }
  std::optional<HostPath> path = checkedPath();
  if (!path) {
    return;
  }
  if (files_.holds(path->fullPath, dos().identityOf(*path))) {
    setError(fileAlreadyOpen);
    return;
  }
  const DosResult<int> created = dos().create(*path, existing);
  if (!created.ok()) {
    setError(created.error);
    return;
  }
  const DosResult<FileStatus> status = dos().status(created.value);
  if (!status.ok()) {
    dos().close(created.value);
    setError(status.error);
    return;
  }
  adopt(created.value, std::move(path->fullPath), status.value);
}

void TextFile::empty() {
  open();
  if (!isOpen()) {
    return;
  }
  dropPending();
  readAhead_.forget();
  setError(dos().truncate(handle_, 0));
}

void TextFile::append(std::string_view text) {
  if (readyToAppend()) {
    addLine(text);
  }
}

bool TextFile::openToAppend() {
  open();
  if (!isOpen()) {
    return false;
  }
  if (!writable_) {
    setError(accessDenied);
    return false;
  }
  return true;
}

void TextFile::addLine(std::string_view text) {
  const std::string_view line = recordLine(text, record_.width());
  if (pendingLength_ + line.size() + lineEnd.size() > pendingCapacity) {
    writePending(WriteFailure::asked);
  }
  char* const room = pendingRoom(line.size());
  addPendingLine(room, std::copy(line.begin(), line.end(), room));
}

void TextFile::close() {
  if (!isOpen()) {
    return;
  }
  writePending(WriteFailure::notAsked);
  files_.leave(handle_);
  dos().close(handle_);
  handle_ = -1;
  positioned_ = false;
}

bool TextFile::namesSameFileAs(TextFile& other) {
  const std::optional<NameTarget> target = nameTarget();
  const std::optional<NameTarget> otherTarget = other.nameTarget();
  return target && otherTarget && leadsToSameFile(*target, *otherTarget);
}

std::optional<NameTarget> TextFile::nameTarget() {
  std::optional<HostPath> path = hostPath();
  if (!path) {
    return std::nullopt;
  }
  std::optional<FileIdentity> identity = dos().identityOf(*path);
  return NameTarget{std::move(path->fullPath), identity};
}

bool leadsToSameFile(const NameTarget& left, const NameTarget& right) {
  return left.fullPath == right.fullPath || (left.identity && left.identity == right.identity);
}

std::optional<HostPath> TextFile::hostPath() const {
  const std::optional<std::string> name = preparedFileName(name_.view());
  if (!name) {
    return std::nullopt;
  }
  return files_.dos_.pathOf(*name);
}

std::optional<HostPath> TextFile::checkedPath() {
  std::optional<HostPath> path = hostPath();
  if (!path) {
    setError(invalidData);
  }
  return path;
}

bool TextFile::endsAt(std::int64_t offset) {
  const DosResult<std::string_view> bytes = bytesAt(offset);
  return bytes.value.empty() || bytes.value.front() == ctrlZ;
}

void TextFile::writePending(WriteFailure failure) {
  const RaisedWhileAlive writing(writing_);
  while (pendingLength_ > 0) {
    readAhead_.forget();
    const std::string_view lines(pending_.get() + pendingSent_, pendingLength_ - pendingSent_);
    // Repeats are looked for among whole lines: not in the rest of a write to a pipe.
    std::function<std::string_view()> choose;
    if (repeatOrder_ != nullptr && pendingSent_ == 0) {
      choose = [&] { return withoutRepeats(lines); };
    }
    DosError error = noError;
    repeatsOfWrite_ = 0;
    try {
      // A write that waits for another program (a pipe, the lock) may end the run too.
      error = shared_ ? dos().appendShared(handle_, lines, journal_,
                                           withoutTrailingBlanks(name_.view()), choose)
                      : dos().append(handle_, lines);
    } catch (...) {
      // The run ends: these lines are given up, and shutdown does not ask about them again.
      dropPending();
      throw;
    }
    if (error == noError) {
      repeatsLeftOut_ += repeatsOfWrite_;
      dropPending();
      return;
    }
    // What the file holds already of a write that could not be taken back is not sent again.
    pendingSent_ += dos().bytesLeftBehind();
    bool retry = false;
    if (failure == WriteFailure::asked) {
      const int hostError = dos().lastHostError();
      // Every other converted line is on disk before the prompt waits. When that ends the run,
      // these lines stay for the one write of them at the end.
      files_.writeAll();
      try {
        retry = retryAfter(FileOperation::write, hostError);
      } catch (...) {
        // The run ends: these lines are given up, and shutdown does not ask about them again.
        dropPending();
        throw;
      }
    }
    if (!retry) {
      dropPending();
      setError(error);
    }
  }
}

std::string_view TextFile::withoutRepeats(std::string_view lines) {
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
  const DosResult<FileStatus> status = dos().status(handle_);
  std::unordered_set<std::string> held = lastLines(dos(), handle_, status.value.size, *repeatOrder_,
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

bool TextFile::retryAfter(FileOperation operation, int hostError) {
  if (files_.watch_ == nullptr) {
    return false;
  }
  DeviceFailure failure;
  failure.operation = operation;
  failure.fileName = withoutTrailingBlanks(name_.view());
  failure.drive = driveOf(failure.fileName);
  failure.reason = deviceReasonOf(hostError);
  return files_.watch_->retryFailed(failure);
}

void TextFile::adopt(int handle, std::string fullPath, const FileStatus& status) {
  handle_ = handle;
  readable_ = status.readable;
  writable_ = status.writable;
  positioned_ = false;
  readSinceRewind_ = false;
  atEnd_ = status.size == 0;
  linePosition_ = 0;
  consumed_ = 0;
  readAhead_.forget();
  shared_ = false;
  files_.enter(*this, handle, std::move(fullPath), status.identity);
}

}  // namespace tkrx
