#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dosfs.h"

namespace tkrx {

// The bytes of an open file, read ahead in blocks, so that reading a line costs a system
// call per block and not one per byte.
class ReadAhead {
 public:
  // The bytes from offset on that are at hand, reading a block there when none are; empty at
  // the end of the file, and after a failed read, whose code is then the error.
  DosResult<std::string_view> bytesAt(DosFileSystem& dos, int handle, std::int64_t offset);

  // Drops what was read ahead, once the file may have changed.
  void forget() { length_ = 0; }

 private:
  std::vector<char> block_;
  std::int64_t start_ = 0;
  std::size_t length_ = 0;
};

}  // namespace tkrx
