/*
 * Sends raw terminal bytes through a pipe into TerminalKeys and checks the key words and shift
 * state that come back, including what happens once the input ends. The presenter it needs is
 * built on a terminal that reports no changes, so the waits here depend on the pipe alone.
 */
#include "platform/terminal_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace tkrx {
namespace {

class SilentTerminal final : public TerminalPort {
 public:
  void send(std::string_view) override {}
  TerminalSize size() override { return {25, 80}; }
  std::uint64_t milliseconds() override { return 0; }
  TerminalChanges takeChanges() override { return {}; }
};

// Keys typed into a pipe, as a terminal would send them.
class TerminalKeysTest : public ::testing::Test {
 protected:
  ~TerminalKeysTest() override {
    ::close(pipe_[0]);
    closeInput();
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(::write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeInput() {
    if (pipe_[1] >= 0) {
      ::close(pipe_[1]);
      pipe_[1] = -1;
    }
  }

  static int readEnd(int (&ends)[2]) {
    if (::pipe(ends) != 0) {
      ends[0] = ends[1] = -1;
    }
    return ends[0];
  }

  // pipe_ must stay declared ahead of input_, whose initializer creates the pipe and fills in both
  // ends.
  int pipe_[2] = {-1, -1};
  int input_ = readEnd(pipe_);
  SilentTerminal terminal;
  TerminalPresenter presenter{terminal, {true, true}};
  TerminalKeys keys{input_, presenter};
};

TEST_F(TerminalKeysTest, NoKeyWhenNothingWasTyped) {
  EXPECT_FALSE(keys.keyWaiting(0));
}

TEST_F(TerminalKeysTest, ReadsKeysAndTheirShiftState) {
  // Q is scan code 0x10 with character 0x51, the byte 0x11 is Ctrl+Q on the same key, and the
  // sequence is Ctrl with the right arrow.
  type("Q\x11\x1b[1;5C");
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
  type("\x1b");
  ASSERT_TRUE(keys.keyWaiting(2000));
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
}

TEST_F(TerminalKeysTest, EndedInputAnswersEveryWaitWithEsc) {
  type("a");
  closeInput();
  // The byte still in the pipe is answered first; Esc takes over after it.
  EXPECT_EQ(keys.readKeyWord(), 0x1E61);
  ASSERT_TRUE(keys.keyWaiting(1000));
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
  EXPECT_EQ(keys.readKeyWord(), escKeyWord);
}

}  // namespace
}  // namespace tkrx
