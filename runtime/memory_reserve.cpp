#include "runtime/memory_reserve.h"

#include <cstring>

namespace tkrx {

MemoryReserve::MemoryReserve() : block_(static_cast<char*>(std::malloc(size))) {
  held_ = block_ != nullptr;
  if (held_) {
    // Written, so that the pages are really had now and not at the moment of need.
    std::memset(block_.get(), 0, size);
  }
}

}  // namespace tkrx
