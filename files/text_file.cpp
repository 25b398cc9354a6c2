#include "files/text_file.h"

#include <optional>
#include <string_view>
#include <utility>

#include "files/file_name.h"
#include "files/record_fill.h"
#include "platform/dosfs_errors.h"
#include "platform/dosfs_path.h"

namespace tkrx {
TextFile::TextFile(FileTable& files, const FixedText& name, int recordLength)
    : files_(files), name_(name), record_(recordLength), scratch_(recordLength) {}

TextFile::~TextFile() {
  close();
}

void TextFile::open() {
  setError(noError);
  if (isOpen()) {
    return;
  }
  std::optional<HostPath> path = checkedPath();
  if (!path) {
    return;
  }
  const DosResult<int> opened = dos().open(*path);
  if (!opened.ok()) {
    setError(opened.error);
    return;
  }
  const DosResult<std::int64_t> size = dos().size(opened.value);
  if (!size.ok() || files_.holds(path->fullPath)) {
    dos().close(opened.value);
    setError(size.ok() ? fileAlreadyOpen : size.error);
    return;
  }
  adopt(opened.value, std::move(path->fullPath), size.value == 0);
}

void TextFile::rewind() {
  open();
  if (!isOpen()) {
    return;
  }
  readSinceRewind_ = false;
  linePosition_ = 0;
  readAhead_.forget();
  const DosResult<std::string_view> first = readAhead_.bytesAt(dos(), handle_, 0);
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
  const std::int64_t start = readSinceRewind_ ? linePosition_ + consumed_ : linePosition_;
  readSinceRewind_ = true;
  scratch_.clear();
  std::int64_t taken = 0;
  int readError = 0;
  while (!scratch_.ended()) {
    const DosResult<std::string_view> bytes = readAhead_.bytesAt(dos(), handle_, start + taken);
    readError = bytes.error;
    if (bytes.value.empty()) {
      break;
    }
    taken += static_cast<std::int64_t>(scratch_.take(bytes.value));
  }
  if (taken == 0) {
    setError(readError != 0 ? readError : endOfFile);
  } else {
    fillRecord(scratch_.line(), record_);
    setError(readError);
  }
  atEnd_ = readError != 0 || endsAt(start + taken);
  linePosition_ = start;
  consumed_ = taken;
}

bool TextFile::atEnd() const {
  return !isOpen() || atEnd_;
}

void TextFile::create() {
  setError(noError);
  if (isOpen()) {
    setError(fileAlreadyOpen);
    return;
  }
  std::optional<HostPath> path = checkedPath();
  if (!path) {
    return;
  }
  if (files_.holds(path->fullPath)) {
    setError(fileAlreadyOpen);
    return;
  }
  const DosResult<int> created = dos().create(*path);
  if (!created.ok()) {
    setError(created.error);
    return;
  }
  adopt(created.value, std::move(path->fullPath), true);
}

void TextFile::empty() {
  open();
  if (!isOpen()) {
    return;
  }
  readAhead_.forget();
  setError(dos().truncate(handle_, 0));
}

void TextFile::append() {
  open();
  if (!isOpen()) {
    return;
  }
  const std::string_view text = record_.view();
  std::string line(text.substr(0, text.find_last_not_of(' ') + 1));
  line += "\r\n";
  readAhead_.forget();
  setError(dos().append(handle_, line));
}

void TextFile::close() {
  if (!isOpen()) {
    return;
  }
  files_.leave(handle_);
  dos().close(handle_);
  handle_ = -1;
  positioned_ = false;
}

std::optional<HostPath> TextFile::checkedPath() {
  const std::optional<std::string> name = preparedFileName(name_.view());
  if (!name) {
    setError(invalidData);
    return std::nullopt;
  }
  return hostPathOf(*name);
}

bool TextFile::endsAt(std::int64_t offset) {
  const DosResult<std::string_view> bytes = readAhead_.bytesAt(dos(), handle_, offset);
  return bytes.value.empty() || bytes.value.front() == ctrlZ;
}

void TextFile::adopt(int handle, std::string fullPath, bool isEmpty) {
  handle_ = handle;
  positioned_ = false;
  readSinceRewind_ = false;
  atEnd_ = isEmpty;
  linePosition_ = 0;
  consumed_ = 0;
  readAhead_.forget();
  files_.enter(handle, std::move(fullPath));
}

}  // namespace tkrx
