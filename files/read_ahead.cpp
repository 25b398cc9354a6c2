#include "files/read_ahead.h"

namespace tkrx {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

DosResult<std::string_view> ReadAhead::bytesAt(DosFileSystem& dos, int handle,
                                               std::int64_t offset) {
  if (offset < start_ || offset >= start_ + static_cast<std::int64_t>(length_)) {
    block_.resize(blockSize);
    const DosResult<std::size_t> read = dos.read(handle, offset, block_);
    start_ = offset;
    length_ = read.value;
    if (!read.ok()) {
      return {{}, read.error};
    }
  }
  const std::size_t skipped = static_cast<std::size_t>(offset - start_);
  return {std::string_view(block_.data() + skipped, length_ - skipped)};
}

}  // namespace tkrx
