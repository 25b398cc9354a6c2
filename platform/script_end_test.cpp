#include "platform/script_end_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/dos/host_file_calls_fake.h"
#include "platform/keys_fake.h"
#include "platform/video.h"

namespace tkrx {
namespace {

// A fake asked for more than its test's script holds ends the test at once: answering for
// ever let a prompt that took no key run until the machine's memory was gone.
TEST(ScriptEndTest, AKeyboardsScriptUsedUpTypesNothingAheadAndEndsTheNextWait) {
  VideoPage page;
  SteppingClock clock;
  FakeBreaks breaks;
  SteppedKeys stepped(page, clock, breaks);
  stepped.play({WaitStep::key(0x1C0D)});
  ScriptedKeys scripted({{0x1C0D, 0}});
  for (KeySource* keys : {static_cast<KeySource*>(&stepped), static_cast<KeySource*>(&scripted)}) {
    ASSERT_TRUE(keys->keyWaiting(0));
    EXPECT_EQ(keys->readKeyWord(), 0x1C0D);
    EXPECT_FALSE(keys->keyWaiting(0));
    EXPECT_THROW(keys->keyWaiting(55), ScriptRanOut);
    EXPECT_THROW(keys->readKeyWord(), ScriptRanOut);
  }
  EXPECT_EQ(stepped.seen.size(), 1u);
}

TEST(ScriptEndTest, APauseOnAClockThatStandsStillEndsTheTest) {
  SteppingClock(0, 1).pause();
  EXPECT_THROW(SteppingClock(7).pause(), ScriptRanOut);
  EXPECT_THROW(FakeClock({1994, 3, 15, 16, 30, 0}).pause(), ScriptRanOut);
}

TEST(ScriptEndTest, TheScriptedHostCallsEndTheTestAfterTheirLimitOfWrites) {
  ScriptedCalls calls;
  const int handle = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(handle, 0);
  for (std::size_t n = 0; n < ScriptedCalls::writesLimit; ++n) {
    ASSERT_EQ(calls.write(handle, "x", 1), 1);
  }
  EXPECT_THROW(calls.write(handle, "x", 1), ScriptRanOut);
  ::close(handle);
}

}  // namespace
}  // namespace tkrx
