#include "runtime/memory_reserve.h"

namespace tkrx {

// Left untouched: what runs short is address space (a limit counts it when it is asked for),
// and giving the block back returns that, so writing its pages would only cost start-up.
MemoryReserve::MemoryReserve() : block_(static_cast<char*>(std::malloc(size))) {}

}  // namespace tkrx
