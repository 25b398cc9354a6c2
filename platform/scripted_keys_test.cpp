/*
 * Checks the order of the keys, the shift state that goes with each, and the Esc that follows the
 * list.
 */
#include "platform/scripted_keys.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(ScriptedKeysTest, PlaysTheListThenEscForEver) {
  ScriptedKeys keys({{0x1C0D, leftShiftHeld}, {0x1E61, 0}});
  ASSERT_TRUE(keys.keyWaiting(0));
  EXPECT_EQ(keys.readKeyWord(), 0x1C0D);
  EXPECT_EQ(keys.shiftState(), leftShiftHeld);
  EXPECT_EQ(keys.readKeyWord(), 0x1E61);
  EXPECT_EQ(keys.shiftState(), 0);
  // Repeated, since a single Esc would not show that it keeps coming.
  for (int wait = 0; wait < 3; ++wait) {
    ASSERT_TRUE(keys.keyWaiting(1000));
    EXPECT_EQ(keys.readKeyWord(), escKeyWord);
    EXPECT_EQ(keys.shiftState(), 0);
  }
}

TEST(ScriptedKeysTest, EmptyListIsTheHeadlessKeyboard) {
  ScriptedKeys keys;
  ASSERT_TRUE(keys.keyWaiting(0));
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
}

}  // namespace
}  // namespace tkrx
