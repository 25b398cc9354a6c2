#include "platform/headless_keys.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(HeadlessKeysTest, EveryWaitEndsAtOnceWithEsc) {
  HeadlessKeys keys;
  for (const int milliseconds : {0, 1000, 0}) {
    ASSERT_TRUE(keys.keyWaiting(milliseconds));
    EXPECT_EQ(keys.readKeyWord(), escKeyWord);
    EXPECT_EQ(keys.shiftState(), 0);
  }
}

}  // namespace
}  // namespace tkrx
