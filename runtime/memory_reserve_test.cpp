#include "runtime/memory_reserve.h"

#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator keeps its own count; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tkrx {
namespace {

// The bytes the allocator has handed out and not had back.
std::size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks + mallinfo2().hblkhd;
#endif
}

// Running short of memory is answered by giving the reserve back, so the halt report has room.
TEST(MemoryReserveTest, ReleaseGivesTheBlockBackToTheAllocator) {
  MemoryReserve reserve;
  ASSERT_TRUE(reserve.held());
  const std::size_t before = allocatedBytes();
  reserve.release();
  EXPECT_FALSE(reserve.held());
  EXPECT_GE(before - allocatedBytes(), MemoryReserve::size);
}

}  // namespace
}  // namespace tkrx
