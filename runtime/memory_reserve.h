#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace tkrx {

// Memory taken first of all at start-up and kept aside for the run: given back when an
// allocation fails, so that the halt report and shutdown still have some to work with.
class MemoryReserve {
 public:
  static constexpr std::size_t size = 256 * 1024;

  // Asks for the reserve without a throw, which too little memory would turn into an abort
  // (operator new's nothrow form throws and catches within).
  MemoryReserve();

  // Whether the reserve is held: had at start-up and not given back since. Without it at
  // start-up there is not enough memory to run.
  bool held() const { return block_ != nullptr; }
  void release() { block_.reset(); }

 private:
  struct Free {
    void operator()(char* block) const { std::free(block); }
  };
  std::unique_ptr<char, Free> block_;
};

}  // namespace tkrx
