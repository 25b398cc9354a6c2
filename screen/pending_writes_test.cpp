/*
 * Counts how often the screen writes out its pending lines: once for each wait for a key, the stop
 * prompt's included, and not at all for drawing a form or a field.
 */
#include "screen/pending_writes.h"

#include <gtest/gtest.h>

#include "screen/main_screen.h"
#include "screen/program_exit.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

class CountingWrites final : public PendingWrites {
 public:
  void writeAll() override { ++calls; }
  int calls = 0;
};

TEST(PendingWritesTest, AreWrittenBeforeEveryWaitForAKey) {
  HeadlessRunScreen headless;
  CountingWrites writes;
  // The screen keeps this pointer, so writes must outlive its last wait.
  headless.screen.writeBeforeWaits(&writes);
  headless.screen.openScreen(MainScreen);
  headless.screen.showField(MessageLine, TextValue("shown"));
  EXPECT_EQ(writes.calls, 0);
  headless.screen.waitKey();
  EXPECT_EQ(writes.calls, 1);
  headless.breaks.press();
  // The stop prompt's wait; the headless keyboard answers Esc.
  EXPECT_THROW(headless.screen.checkBreak(), ProgramExit);
  EXPECT_EQ(writes.calls, 2);
}

}  // namespace
}  // namespace tkrx
