#include "platform/breaks.h"

#include <gtest/gtest.h>

#include <csignal>

namespace tkrx {
namespace {

volatile sig_atomic_t earlierHandlerRan = 0;

extern "C" void earlierHandler(int) {
  earlierHandlerRan = 1;
}

class CtrlBreakHandlerTest : public ::testing::Test {
 protected:
  CtrlBreakHandlerTest() {
    struct sigaction action {};
    action.sa_handler = earlierHandler;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &original_);
    earlierHandlerRan = 0;
  }
  ~CtrlBreakHandlerTest() override { ::sigaction(SIGINT, &original_, nullptr); }

 private:
  struct sigaction original_ {};
};

TEST_F(CtrlBreakHandlerTest, SigintSetsTheFlagOnce) {
  CtrlBreakHandler breaks;
  EXPECT_FALSE(breaks.takeBreak());
  ::raise(SIGINT);
  ::raise(SIGINT);
  EXPECT_TRUE(breaks.takeBreak());
  EXPECT_FALSE(breaks.takeBreak());
  EXPECT_EQ(earlierHandlerRan, 0);
}

TEST_F(CtrlBreakHandlerTest, TheReplacedHandlerComesBack) {
  {
    CtrlBreakHandler breaks;
    struct sigaction installed {};
    ::sigaction(SIGINT, nullptr, &installed);
    EXPECT_TRUE(installed.sa_flags & SA_RESTART) << "file reads go on after a Ctrl-Break";
  }
  ::raise(SIGINT);
  EXPECT_EQ(earlierHandlerRan, 1);
}

TEST_F(CtrlBreakHandlerTest, ABreakBeforeTheHandlerDoesNotCount) {
  {
    CtrlBreakHandler breaks;
    ::raise(SIGINT);
  }
  CtrlBreakHandler breaks;
  EXPECT_FALSE(breaks.takeBreak());
}

}  // namespace
}  // namespace tkrx
