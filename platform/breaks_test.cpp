#include "platform/breaks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "platform/signals.h"

namespace tkrx {
namespace {

volatile sig_atomic_t earlierHandlerRan = 0;

extern "C" void earlierHandler(int) {
  earlierHandlerRan = 1;
}

// An earlier SIGINT handler, which the run's dispositions replace and give back.
class SignalBreaksTest : public ::testing::Test {
 protected:
  SignalBreaksTest() {
    struct sigaction action {};
    action.sa_handler = earlierHandler;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &original_);
    earlierHandlerRan = 0;
  }
  ~SignalBreaksTest() override { ::sigaction(SIGINT, &original_, nullptr); }

 private:
  struct sigaction original_ {};
};

TEST_F(SignalBreaksTest, SigintSetsTheFlagOnce) {
  SignalBreaks breaks(TerminalSignals::leftAlone);
  EXPECT_FALSE(breaks.takeBreak());
  ::raise(SIGINT);
  ::raise(SIGINT);
  EXPECT_TRUE(breaks.takeBreak());
  EXPECT_FALSE(breaks.takeBreak());
  EXPECT_EQ(earlierHandlerRan, 0);
}

TEST_F(SignalBreaksTest, TheReplacedDispositionsComeBack) {
  {
    SignalBreaks breaks(TerminalSignals::leftAlone);
    struct sigaction installed {};
    ::sigaction(SIGINT, nullptr, &installed);
    ::sigaction(SIGPIPE, nullptr, &installed);
    EXPECT_EQ(installed.sa_handler, SIG_IGN);
  }
  ::raise(SIGINT);
  EXPECT_EQ(earlierHandlerRan, 1);
  struct sigaction pipe {};
  ::sigaction(SIGPIPE, nullptr, &pipe);
  EXPECT_EQ(pipe.sa_handler, SIG_DFL);
}

// A call that waits for another program is cut short by the signals that stop or end the run,
// so that the flag is looked at; a write past the file size limit fails instead of ending the
// process; and with a terminal every other signal whose default ends the process has the
// handler that gives the terminal back, the real-time ones and SIGIO too. Without one, those
// keep what the run was started with: a signal ignored then stays ignored.
TEST_F(SignalBreaksTest, EachSignalHasTheDispositionOfItsKind) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR1, &ignore, nullptr);
  for (const TerminalSignals terminalSignals :
       {TerminalSignals::leftAlone, TerminalSignals::caught}) {
    const bool withTerminal = terminalSignals == TerminalSignals::caught;
    SCOPED_TRACE(withTerminal ? "with a terminal" : "without one");
    const SignalBreaks breaks(terminalSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction installed {};
      ::sigaction(signal, nullptr, &installed);
      EXPECT_NE(installed.sa_handler, SIG_DFL) << ::strsignal(signal);
      EXPECT_FALSE(installed.sa_flags & SA_RESTART) << ::strsignal(signal);
    }
    struct sigaction fileSize {};
    ::sigaction(SIGXFSZ, nullptr, &fileSize);
    EXPECT_EQ(fileSize.sa_handler, SIG_IGN);
    struct sigaction quit {};
    ::sigaction(SIGQUIT, nullptr, &quit);
    EXPECT_EQ(quit.sa_handler != SIG_DFL, withTerminal);
    for (const int signal : {SIGIO, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
      struct sigaction installed {};
      ::sigaction(signal, nullptr, &installed);
      EXPECT_EQ(installed.sa_handler, quit.sa_handler) << ::strsignal(signal);
    }
    struct sigaction user {};
    ::sigaction(SIGUSR1, nullptr, &user);
    EXPECT_EQ(user.sa_handler == SIG_IGN, !withTerminal);
  }
  struct sigaction user {};
  ::sigaction(SIGUSR1, nullptr, &user);
  EXPECT_EQ(user.sa_handler, SIG_IGN);
  ::signal(SIGUSR1, SIG_DFL);
}

TEST_F(SignalBreaksTest, ABreakBeforeTheDispositionsDoesNotCount) {
  {
    SignalBreaks breaks(TerminalSignals::leftAlone);
    ::raise(SIGINT);
  }
  SignalBreaks breaks(TerminalSignals::leftAlone);
  EXPECT_FALSE(breaks.takeBreak());
}

TEST_F(SignalBreaksTest, TerminalSignalsOnlyWithATerminal) {
  for (const TerminalSignals terminalSignals :
       {TerminalSignals::leftAlone, TerminalSignals::caught}) {
    const bool withTerminal = terminalSignals == TerminalSignals::caught;
    SignalBreaks breaks(terminalSignals);
    struct sigaction installed {};
    ::sigaction(SIGTSTP, nullptr, &installed);
    EXPECT_EQ(installed.sa_handler != SIG_DFL, withTerminal);
    if (withTerminal) {
      EXPECT_FALSE(breaks.terminalChanged());
      ::raise(SIGWINCH);
      EXPECT_TRUE(breaks.terminalChanged());
      EXPECT_TRUE(takeResizeSignal());
      EXPECT_FALSE(breaks.terminalChanged());
    }
  }
}

// SIGTERM and SIGHUP ask for an orderly end, reported once with the signal's number;
// a second one before the run has ended ends the process at once.
TEST_F(SignalBreaksTest, EndSignalsAskOnceThenEndAtOnce) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SignalBreaks breaks(TerminalSignals::leftAlone);
      ::raise(signal);
      const bool askedOnce = breaks.takeEndRequest() == signal && breaks.takeEndRequest() == 0;
      ::raise(signal);
      ::_exit(askedOnce ? 98 : 99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

// The poll's short way out: quiet until a flag waits, not quiet at any poll until it is
// taken, quiet again then, and the same for the next signal. In a child, so that a stop or an
// end stays there.
TEST_F(SignalBreaksTest, QuietUntilAFlagWaitsAndAgainOnceTaken) {
  struct Case {
    int signal;
    bool (*take)();
  };
  const Case cases[] = {
      {SIGINT, [] { return takeBreakSignal(); }},
      {SIGTERM, [] { return takeEndSignal() == SIGTERM; }},
      {SIGHUP, [] { return takeEndSignal() == SIGHUP; }},
      {SIGTSTP, [] { return takeSuspendSignal(); }},
      {SIGCONT, [] { return takeContinueSignal(); }},
      {SIGWINCH, [] { return takeResizeSignal(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::strsignal(c.signal));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SignalBreaks breaks(TerminalSignals::caught);
      const bool quietFirst = breaks.quiet();
      ::raise(c.signal);
      const bool quietWaiting = breaks.quiet() || breaks.quiet();
      const bool taken = c.take();
      const bool quietAfter = breaks.quiet();
      // An end is reported once: the second is not asked about.
      const bool endSignal = c.signal == SIGTERM || c.signal == SIGHUP;
      bool next = true;
      if (!endSignal) {
        ::raise(c.signal);
        next = !breaks.quiet() && c.take() && breaks.quiet();
      }
      ::_exit(quietFirst && !quietWaiting && taken && quietAfter && next ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// fg came before the program got round to stopping: it must not stop now. In a child,
// so that a fault stops the child and not the tests.
TEST_F(SignalBreaksTest, ContinuedBeforeTheStopDoesNotStop) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setpgid(0, 0);
    SignalBreaks breaks(TerminalSignals::caught);
    ::raise(SIGTSTP);
    ::raise(SIGCONT);
    const bool suspended = takeSuspendSignal();
    stopProcess();
    ::_exit(suspended && takeContinueSignal() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  if (WIFSTOPPED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "stopped after fg";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tkrx
