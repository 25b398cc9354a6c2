/*
 * Reads a new block at the offset asked for when the bytes at hand do not cover it, replacing the
 * block held before.
 */
#include "files/read_ahead.h"

namespace tkrx {
namespace {

constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

DosResult<std::string_view> ReadAhead::readBlockAt(DosFileSystem& dos, int handle,
                                                   std::int64_t offset) {
  if (!block_) {
    block_ = std::make_unique_for_overwrite<char[]>(blockSize);
  }
  const DosResult<std::size_t> read = dos.read(handle, offset, {block_.get(), blockSize});
  // Set even when the read gives nothing, since endFoundAt compares its offset with this one.
  start_ = offset;
  length_ = read.value;
  endFound_ = read.ok() && length_ == 0;
  if (!read.ok()) {
    return {{}, read.error};
  }
  return {std::string_view(block_.get(), length_)};
}

}  // namespace tkrx
