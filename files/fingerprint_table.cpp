#include "files/fingerprint_table.h"

namespace tkrx {
namespace {

constexpr std::size_t firstSlots = 1024;
// The table grows before more than this share of it is used, so that a probe stays short.
constexpr std::size_t fullTenths = 7;

}  // namespace

void FingerprintTable::clear() {
  slots_.assign(firstSlots, 0);
  used_ = 0;
}

void FingerprintTable::place(std::uint64_t slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = placeOf(tagOf(slot), mask);
  while (slots_[at] != 0) {
    at = (at + 1) & mask;
  }
  slots_[at] = slot;
  ++used_;
}

void FingerprintTable::insert(std::uint64_t fingerprint, std::int64_t offset) {
  // Its repeat is then written or exported again: nothing is lost.
  if (offset < 0 || offset >= offsetLimit - 1) {
    return;
  }
  if (slots_.empty()) {
    clear();
  }
  if ((used_ + 1) * 10 > slots_.size() * fullTenths) {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    used_ = 0;
    for (const std::uint64_t slot : old) {
      if (slot != 0) {
        place(slot);
      }
    }
  }
  place(tagOf(fingerprint) | (static_cast<std::uint64_t>(offset) + 1));
}

}  // namespace tkrx
