#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dos/file_services.h"

namespace tkrx {

// The bytes of an open file, read ahead in blocks, so that reading a line costs a system
// call per block and not one per byte.
class ReadAhead {
 public:
  // The bytes from offset on that are at hand, reading a block there when none are; empty at
  // the end of the file, and after a failed read, whose code is then the error.
  DosResult<std::string_view> bytesAt(DosFileSystem& dos, int handle, std::int64_t offset) {
    if (const std::string_view held = heldAt(offset); !held.empty()) {
      return {held};
    }
    return readBlockAt(dos, handle, offset);
  }
  // The bytes from offset on that are at hand, without reading; empty when there are none.
  // Inline: asked for every line, nearly always of bytes at hand.
  std::string_view heldAt(std::int64_t offset) const {
    if (offset < start_ || offset >= start_ + static_cast<std::int64_t>(length_)) {
      return {};
    }
    const std::size_t skipped = static_cast<std::size_t>(offset - start_);
    return {block_.get() + skipped, length_ - skipped};
  }

  // Whether the latest block read, at offset, found the end of the file: a read that gave
  // nothing and no failure.
  bool endFoundAt(std::int64_t offset) const { return endFound_ && start_ == offset; }

  // Drops what was read ahead, once the file may have changed.
  void forget() {
    length_ = 0;
    endFound_ = false;
  }

 private:
  // bytesAt for bytes that are not at hand.
  DosResult<std::string_view> readBlockAt(DosFileSystem& dos, int handle, std::int64_t offset);

  // Left unfilled until read into: a short file touches only the pages it fills.
  std::unique_ptr<char[]> block_;
  std::int64_t start_ = 0;
  std::size_t length_ = 0;
  bool endFound_ = false;
};

}  // namespace tkrx
