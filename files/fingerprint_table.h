#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tkrx {

// The places of a file's lines by their fingerprints (byteCheck of a line's bytes), in one flat
// table of 8-byte slots with open addressing: at most 24 bytes a line, however many. A slot
// keeps the fingerprint's top bits (its tag) and the line's offset, so a match of the tag only
// names a line that may be the one looked for: the caller confirms it by the bytes.
class FingerprintTable {
 public:
  // The offsets a slot can keep are below this; a line further in is not kept.
  static constexpr std::int64_t offsetLimit = std::int64_t{1} << 38;

  void clear();
  void insert(std::uint64_t fingerprint, std::int64_t offset);

  // Asks the processor for the slot a look for the fingerprint starts at, ahead of the look:
  // a table larger than the caches waits for memory at nearly every look otherwise.
  void prefetch(std::uint64_t fingerprint) const {
    if (!slots_.empty()) {
      __builtin_prefetch(&slots_[placeOf(tagOf(fingerprint), slots_.size() - 1)]);
    }
  }

  // Calls each(offset) for every line kept whose tag is the fingerprint's, until it gives true;
  // whether one did.
  template <class Each>
  bool anyOf(std::uint64_t fingerprint, Each each) const {
    if (slots_.empty()) {
      return false;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = placeOf(tagOf(fingerprint), mask); slots_[at] != 0;
         at = (at + 1) & mask) {
      if (tagOf(slots_[at]) == tagOf(fingerprint) &&
          each(static_cast<std::int64_t>((slots_[at] & offsetMask) - 1))) {
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr int offsetBits = 38;
  static constexpr std::uint64_t offsetMask = (std::uint64_t{1} << offsetBits) - 1;

  static std::uint64_t tagOf(std::uint64_t fingerprint) { return fingerprint & ~offsetMask; }
  // The tag alone places a slot, so that the table grows without the lines being read again.
  static std::size_t placeOf(std::uint64_t tag, std::size_t mask) {
    return static_cast<std::size_t>((tag >> offsetBits) * 0x9E3779B97F4A7C15ULL) & mask;
  }
  void place(std::uint64_t slot);

  std::vector<std::uint64_t> slots_;
  std::size_t used_ = 0;
};

}  // namespace tkrx
