/*
 * Reads a file through a DOS handle that one reader owns at a time: opening creates the owner,
 * moving passes the handle on, and destruction closes it.
 */
#include "help/help_file_reader.h"

#include <utility>

#include "platform/dos/path.h"

namespace tkrx {

std::optional<HelpFileReader> HelpFileReader::open(DosFileSystem& dos, std::string_view dosName) {
  const DosResult<int> opened = dos.open(hostPathOf(dosName));
  if (!opened.ok()) {
    return std::nullopt;
  }
  return HelpFileReader(dos, opened.value);
}

// The -1 left behind keeps the other reader's destructor from closing the handle.
HelpFileReader::HelpFileReader(HelpFileReader&& other) noexcept
    : dos_(other.dos_), handle_(std::exchange(other.handle_, -1)) {}

// The handle held until now goes to the other reader, which closes it when destroyed.
HelpFileReader& HelpFileReader::operator=(HelpFileReader&& other) noexcept {
  std::swap(dos_, other.dos_);
  std::swap(handle_, other.handle_);
  return *this;
}

HelpFileReader::~HelpFileReader() {
  if (handle_ >= 0) {
    dos_->close(handle_);
  }
}

std::size_t HelpFileReader::read(std::uint64_t offset, std::span<std::uint8_t> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const std::span<std::uint8_t> rest = buffer.subspan(done);
    const DosResult<std::size_t> got =
        dos_->read(handle_, static_cast<std::int64_t>(offset + done),
                   std::span(reinterpret_cast<char*>(rest.data()), rest.size()));
    // Zero bytes end the loop too, or it would never finish at the file's end.
    if (!got.ok() || got.value == 0) {
      break;
    }
    done += got.value;
  }
  return done;
}

}  // namespace tkrx
