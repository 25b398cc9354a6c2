#include "files/fingerprint_table.h"

#include <gtest/gtest.h>

#include <set>

namespace tkrx {
namespace {

// The fingerprints of a test: any 64-bit numbers, spread as a hash spreads them.
std::uint64_t fingerprintOf(std::uint64_t n) {
  return (n + 1) * 0x9E3779B97F4A7C15ULL;
}

std::set<std::int64_t> offsetsOf(const FingerprintTable& table, std::uint64_t fingerprint) {
  std::set<std::int64_t> offsets;
  table.anyOf(fingerprint, [&](std::int64_t offset) {
    offsets.insert(offset);
    return false;
  });
  return offsets;
}

TEST(FingerprintTableTest, EveryLineKeptIsNamedAcrossTheGrowths) {
  FingerprintTable table;
  EXPECT_TRUE(offsetsOf(table, 1).empty());
  constexpr std::uint64_t lines = 100000;
  for (std::uint64_t n = 0; n < lines; ++n) {
    table.insert(fingerprintOf(n), static_cast<std::int64_t>(n * 40));
  }
  for (std::uint64_t n = 0; n < lines; ++n) {
    EXPECT_TRUE(offsetsOf(table, fingerprintOf(n)).contains(static_cast<std::int64_t>(n * 40)))
        << n;
  }
  // One fingerprint at two places names both; the first that the caller confirms ends it.
  table.insert(fingerprintOf(7), 5);
  EXPECT_EQ(offsetsOf(table, fingerprintOf(7)), (std::set<std::int64_t>{5, 280}));
  EXPECT_TRUE(table.anyOf(fingerprintOf(7), [](std::int64_t offset) { return offset == 5; }));
  EXPECT_FALSE(table.anyOf(fingerprintOf(7), [](std::int64_t offset) { return offset == 6; }));
}

TEST(FingerprintTableTest, AnOffsetPastTheLimitIsNotKept) {
  FingerprintTable table;
  table.insert(fingerprintOf(1), FingerprintTable::offsetLimit);
  table.insert(fingerprintOf(2), -1);
  EXPECT_TRUE(offsetsOf(table, fingerprintOf(1)).empty());
  EXPECT_TRUE(offsetsOf(table, fingerprintOf(2)).empty());
}

}  // namespace
}  // namespace tkrx
