#include "help/help_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tkrx {

std::optional<HelpFileReader> HelpFileReader::open(const std::string& hostPath) {
  const int descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return std::nullopt;
  }
  HelpFileReader reader(descriptor);
  // DOS opens no directory as a file; the search goes on past one.
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return reader;
}

HelpFileReader::HelpFileReader(HelpFileReader&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

HelpFileReader& HelpFileReader::operator=(HelpFileReader&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

HelpFileReader::~HelpFileReader() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

std::size_t HelpFileReader::read(std::uint64_t offset, std::span<std::uint8_t> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = pread(descriptor_, buffer.data() + done, buffer.size() - done,
                              static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace tkrx
