#include "platform/terminal/keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "platform/signals.h"
#include "platform/terminal/terminal.h"

namespace tkrx {
namespace {

// Bytes as a terminal would send them, one read each; a wait with nothing to read
// takes its whole time, as poll(2) does, unless a signal is due.
class ScriptedInput final : public TerminalInput {
 public:
  void type(std::string bytes) { reads_.push_back(std::move(bytes)); }
  void signal() { reads_.push_back(std::nullopt); }
  void end() { ended_ = true; }

  InputRead readInput(std::string& bytes, int milliseconds) override {
    if (!reads_.empty()) {
      const std::optional<std::string> next = reads_.front();
      reads_.pop_front();
      if (!next) {
        return InputRead::nothing;
      }
      bytes += *next;
      return InputRead::bytes;
    }
    if (ended_) {
      return InputRead::ended;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return InputRead::nothing;
  }

 private:
  std::deque<std::optional<std::string>> reads_;
  bool ended_ = false;
};

class TerminalKeysTest : public ::testing::Test {
 protected:
  ScriptedInput input;
  TerminalKeys keys{input, defaultKeyTable()};
};

TEST_F(TerminalKeysTest, NoKeyWhenNothingWasTyped) {
  EXPECT_FALSE(keys.keyWaiting(0));
}

TEST_F(TerminalKeysTest, ReadsKeysAndTheirShiftState) {
  input.type("Q\x11\x1b[1;5C");
  ASSERT_TRUE(keys.keyWaiting(1000));
  EXPECT_EQ(keys.readKeyWord(), 0x1051);
  EXPECT_EQ(keys.shiftState(), leftShiftHeld);
  EXPECT_EQ(keys.readKeyWord(), 0x1011);
  EXPECT_EQ(keys.shiftState(), ctrlHeld);
  ASSERT_TRUE(keys.keyWaiting(0));
  EXPECT_EQ(keys.readKeyWord(), 0x7400);
  EXPECT_FALSE(keys.keyWaiting(0));
}

TEST_F(TerminalKeysTest, LoneEscArrivesWithinTheWait) {
  input.type("\x1b");
  ASSERT_TRUE(keys.keyWaiting(2000));
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
}

// Keys typed long before a wait of no time are in the terminal, not yet read: the wait
// reads them, so that throwing type-ahead away finds them.
TEST_F(TerminalKeysTest, AWaitOfNoTimeSeesKeysTypedBefore) {
  input.type("ab");
  ASSERT_TRUE(keys.keyWaiting(0));
  EXPECT_EQ(keys.readKeyWord(), 0x1E61);
  ASSERT_TRUE(keys.keyWaiting(0));
  EXPECT_EQ(keys.readKeyWord(), 0x3062);
  EXPECT_FALSE(keys.keyWaiting(0));
  // A lone Esc waits out its short pause, then it is a key like any other.
  input.type("\x1b");
  ASSERT_TRUE(keys.keyWaiting(0));
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
  EXPECT_FALSE(keys.keyWaiting(0));
}

// A terminal gone while SIGHUP did not come (nohup): the keys typed before still count,
// then every wait asks the run to end as SIGHUP does, and none waits for ever.
TEST_F(TerminalKeysTest, EndedInputEndsTheRunAsAHangUp) {
  input.type("a");
  input.end();
  EXPECT_EQ(keys.readKeyWord(), 0x1E61);
  EXPECT_EQ(takeEndSignal(), 0);
  for (int wait = 0; wait < 2; ++wait) {
    EXPECT_FALSE(keys.keyWaiting(100000));
    EXPECT_EQ(takeEndSignal(), SIGHUP);
    EXPECT_EQ(takeEndSignal(), 0);
  }
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
  clearSignals();
}

// The wait loop looks at what a signal asked for (a suspension, a resize) at once.
TEST_F(TerminalKeysTest, ASignalEndsTheWaitEarly) {
  input.signal();
  const std::uint64_t start = steadyMilliseconds();
  EXPECT_FALSE(keys.keyWaiting(10000));
  EXPECT_LT(steadyMilliseconds() - start, 5000u);
}

}  // namespace
}  // namespace tkrx
