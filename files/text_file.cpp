/*
 * Takes one text file through opening, reading, appending and closing, leaving outcomes in the
 * table's error code. Both ways in, openFile and makeFile, refuse a file the table holds already
 * and end in adopt, which resets the positions and enters the file in the table. As adopt clears
 * positioned_, readNext gives recordNotAvailable until rewind has run. Added lines wait in the
 * writer: rewind, readNext and close hand them to the host first, while empty drops them.
 */
#include "files/text_file.h"

#include <optional>
#include <string_view>
#include <utility>

#include "files/file_name.h"
#include "platform/dos/errors.h"
#include "platform/dos/path.h"
#include "platform/dos/text_bytes.h"

namespace tkrx {

std::string journalNameOf(std::string_view dosName) {
  // Without a separator, npos + 1 wraps to 0 and the whole text is the name. Looking for the dot
  // only from here on keeps one in a directory out of it: "A.B\LOG" gives "A.B\LOG.JNL".
  const std::size_t nameStart = dosName.find_last_of(":\\/") + 1;
  const std::size_t dot = dosName.find('.', nameStart);
  return std::string(dosName.substr(0, dot)) + std::string(journalExtension);
}

TextFile::TextFile(FileTable& files, const FixedText& name, int recordLength)
    : files_(files),
      name_(name),
      record_(recordLength),
      reader_(files, name, recordLength),
      writer_(files, name, recordLength) {}

TextFile::~TextFile() {
  close();
}

void TextFile::open() {
  openFile(OpenFor::writing);
}

// A file that is open already keeps its handle and positions, whatever the purpose asked for.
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
  // The identity comes from the opened handle, so a file held under another name is found only
  // now, and the second handle has to be closed again.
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
    // The code is set after the close, which can leave the code of a failed write itself.
    close();
    setError(accessDenied);
    return;
  }
  writePending(WriteFailure::asked);
  readSinceRewind_ = false;
  linePosition_ = 0;
  // Needed here too, as writePending drops what was read ahead only when lines were pending.
  reader_.forget();
  const DosResult<bool> ends = reader_.endsAt(handle_, 0);
  atEnd_ = ends.value;
  if (atEnd_) {
    setError(ends.ok() ? endOfFile : ends.error);
  }
  positioned_ = true;
}

void TextFile::readNext() {
  setError(noError);
  if (!isOpen() || !positioned_) {
    setError(recordNotAvailable);
    return;
  }
  // Only a file that is written too has lines pending. When their write fails, that is the
  // outcome of a read that finds its line.
  const DosError writeError = writer_.hasPending() ? writePending(WriteFailure::asked) : noError;
  // linePosition_ is where the last line read starts and consumed_ the bytes it took: after a line
  // at 0 that took 4 bytes, the next starts at 4. rewind does not reset consumed_, so the flag
  // keeps the first read after it at position 0.
  const std::int64_t start = readSinceRewind_ ? linePosition_ + consumed_ : linePosition_;
  readSinceRewind_ = true;
  const LineRead line = reader_.readLine(handle_, start, record_);
  // Set after the read: help, reachable from the poll's stop prompt, opens files too.
  setError(line.error != noError ? line.error : line.taken == 0 ? endOfFile : writeError);
  // Looked up now, so that atEnd can answer without reading.
  atEnd_ = line.error != noError || reader_.endsAt(handle_, start + line.taken).value;
  linePosition_ = start;
  consumed_ = line.taken;
}

bool TextFile::atEnd() const {
  return !isOpen() || atEnd_;
}

void TextFile::create() {
  makeFile(ExistingBytes::cut);
}

void TextFile::openOrMake() {
  open();
  // Only a missing file is made; any other failure of open stays as the outcome.
  if (files_.errorCode() == fileNotFound) {
    makeFile(ExistingBytes::kept);
  }
  // This has to follow the opening, because adopt sets the writer to write alone.
  if (isOpen()) {
    const std::string fileName = *preparedFileName(name_.view());
    std::string journalName = journalNameOf(fileName);
    std::string journalPath = dos().journalPathOf(fileName, journalName).path;
    writer_.shareWithOtherRuns(std::move(journalPath), std::move(journalName));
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
  // Asked before the create, unlike in openFile: with ExistingBytes::cut, the create would already
  // have emptied a file that is open elsewhere in the table.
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
  // The pending lines belong to the content being cut, so they are forgotten and not written;
  // otherwise they would turn up in the emptied file at the next write.
  writer_.dropPending();
  reader_.forget();
  setError(dos().truncate(handle_, 0));
}

void TextFile::append(std::string_view text) {
  if (readyToAppend()) {
    // A line that fits only joins the pending ones, so a failure left here can be that of lines
    // added earlier.
    leaveFailure(writer_.addLine(handle_, text));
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

void TextFile::close() {
  if (!isOpen()) {
    return;
  }
  // Written while the handle is still open. Setting handle_ to -1 at the end makes a second close,
  // such as the destructor's, do nothing.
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

std::optional<NameTarget> TextFile::journalTarget() {
  const std::optional<std::string> name = preparedFileName(name_.view());
  if (!name) {
    return std::nullopt;
  }
  HostPath path = dos().journalPathOf(*name, journalNameOf(*name));
  std::optional<FileIdentity> identity = dos().identityOf(path);
  return NameTarget{std::move(path.fullPath), identity};
}

bool leadsToSameFile(const NameTarget& left, const NameTarget& right) {
  // The left identity is tested first because two empty optionals compare equal: two missing files
  // with different paths would otherwise count as one.
  return left.fullPath == right.fullPath || (left.identity && left.identity == right.identity);
}

std::optional<HostPath> TextFile::hostPath() const {
  const std::optional<std::string> name = preparedFileName(name_.view());
  if (!name) {
    return std::nullopt;
  }
  return files_.dos().pathOf(*name);
}

std::optional<HostPath> TextFile::checkedPath() {
  std::optional<HostPath> path = hostPath();
  if (!path) {
    setError(invalidData);
  }
  return path;
}

DosError TextFile::writePending(WriteFailure failure) {
  if (!writer_.hasPending()) {
    return noError;
  }
  // What was read ahead may no longer be the file's.
  reader_.forget();
  const DosError error = writer_.writePending(handle_, failure);
  // A write that went out leaves the code alone, so the outcome the calling operation has set so
  // far stands.
  leaveFailure(error);
  return error;
}

void TextFile::adopt(int handle, std::string fullPath, const FileStatus& status) {
  handle_ = handle;
  readable_ = status.readable;
  writable_ = status.writable;
  positioned_ = false;
  readSinceRewind_ = false;
  // Until a rewind looks at the bytes, the size alone decides: an empty file is at its end from
  // the start.
  atEnd_ = status.size == 0;
  linePosition_ = 0;
  consumed_ = 0;
  reader_.forget();
  writer_.writeAlone();
  files_.enter(*this, handle, std::move(fullPath), status.identity);
}

}  // namespace tkrx
