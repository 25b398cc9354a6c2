#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/breaks.h"
#include "platform/signals.h"

namespace tkrx {
namespace {

const TerminalControls controls;
// What the terminal sends on every way out before a presenter has said otherwise.
constexpr std::string_view plainRestore = "\x1b[0m\x1b[?25h";
// A restore sequence as a presenter sets it.
constexpr std::string_view presenterRestore = "\x1b[?1049l\x1b[0m\x1b[12;1H\x1b[?25h";

// A pseudo-terminal pair: the program's side (the slave) and the screen's side.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      return;
    }
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
  }
  bool open() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }
  int master() const { return master_; }

  termios mode() const {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    return mode;
  }

  // Everything the program has sent so far.
  std::string received() const {
    std::string text;
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
      char buffer[256];
      const ssize_t count = ::read(master_, buffer, sizeof buffer);
      if (count <= 0) {
        break;
      }
      text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

bool rawMode(const termios& mode) {
  return !(mode.c_lflag & ICANON) && !(mode.c_lflag & ECHO) && !(mode.c_iflag & IXON) &&
         !(mode.c_iflag & ICRNL) && (mode.c_lflag & ISIG);
}

TEST(TerminalTest, TakesRawModeAndGivesItBack) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  EXPECT_TRUE(Terminal::available(tty.slave(), tty.slave()));
  const termios before = tty.mode();
  ASSERT_FALSE(rawMode(before));
  {
    Terminal terminal(controls, tty.slave(), tty.slave());
    EXPECT_TRUE(rawMode(tty.mode()));
    EXPECT_EQ(tty.received(), "\x1b[?25l");
    terminal.send("abc");
    EXPECT_EQ(tty.received(), "abc");
    EXPECT_EQ(terminal.eraseCharacter(), static_cast<char>(before.c_cc[VERASE]));
  }
  const termios after = tty.mode();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(tty.received(), plainRestore);
}

TEST(TerminalTest, BackspaceIsTheEraseCharacterOr0x7F) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  for (const cc_t erase : {cc_t{0x08}, cc_t{0x7F}, cc_t{_POSIX_VDISABLE}}) {
    termios mode = tty.mode();
    mode.c_cc[VERASE] = erase;
    ASSERT_EQ(::tcsetattr(tty.slave(), TCSANOW, &mode), 0);
    const Terminal terminal(controls, tty.slave(), tty.slave());
    EXPECT_EQ(terminal.eraseCharacter(), erase == 0x08 ? '\x08' : '\x7f') << int{erase};
  }
}

TEST(TerminalTest, SizeFromTheTerminalOr80By24) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  Terminal terminal(controls, tty.slave(), tty.slave());
  winsize window{};
  window.ws_row = 40;
  window.ws_col = 100;
  ASSERT_EQ(::ioctl(tty.master(), TIOCSWINSZ, &window), 0);
  EXPECT_EQ(terminal.size().rows, 40);
  EXPECT_EQ(terminal.size().columns, 100);
  window = {};
  ASSERT_EQ(::ioctl(tty.master(), TIOCSWINSZ, &window), 0);
  EXPECT_EQ(terminal.size().rows, 24);
  EXPECT_EQ(terminal.size().columns, 80);
}

// The report comes among keys typed ahead: they stay keys.
TEST(TerminalTest, AsksWhereTheCursorIsAndKeepsTheKeysAround) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  Terminal terminal(controls, tty.slave(), tty.slave());
  tty.received();
  ASSERT_EQ(::write(tty.master(), "ab\x1b[7;3Rc", 9), 9);
  const std::optional<CursorPlace> place = terminal.cursorPlace();
  EXPECT_EQ(tty.received(), "\x1b[6n");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->row, 7);
  EXPECT_EQ(place->column, 3);
  std::string keys;
  EXPECT_EQ(terminal.readInput(keys, 0), InputRead::bytes);
  EXPECT_EQ(keys, "abc");
}

// No answer in time: nothing is known, and the late report is no key.
TEST(TerminalTest, ALateCursorReportIsDropped) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  Terminal terminal(controls, tty.slave(), tty.slave());
  EXPECT_FALSE(terminal.cursorPlace());
  ASSERT_EQ(::write(tty.master(), "\x1b[7;3Rx", 7), 7);
  std::string keys;
  while (keys.empty() && terminal.readInput(keys, 1000) != InputRead::ended) {
  }
  EXPECT_EQ(keys, "x");
}

// A terminal that never answers (script, a serial console) is asked once: every
// later placement of the window would wait for nothing.
TEST(TerminalTest, ATerminalThatDidNotAnswerIsNotAskedAgain) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  Terminal terminal(controls, tty.slave(), tty.slave());
  tty.received();
  EXPECT_FALSE(terminal.cursorPlace());
  EXPECT_EQ(tty.received(), "\x1b[6n");
  EXPECT_FALSE(terminal.cursorPlace());
  EXPECT_EQ(tty.received(), "");
}

// The child takes the terminal and is ended by a signal; the terminal must come back.
TEST(TerminalTest, SignalsThatEndTheProcessGiveTheTerminalBack) {
  for (const int signal :
       {SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM,
        SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR, SIGSYS, SIGIO, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(::strsignal(signal));
    PseudoTerminal tty;
    ASSERT_TRUE(tty.open());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      SignalBreaks breaks(TerminalSignals::caught);
      Terminal terminal(controls, tty.slave(), tty.slave());
      terminal.setRestoreSequence(presenterRestore);
      ::raise(signal);
      ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(rawMode(tty.mode()));
    EXPECT_EQ(tty.received(), std::string("\x1b[?25l") + std::string(presenterRestore));
  }
}

// In the background (the shell took the terminal back first), giving the terminal back
// must not stop the process instead of ending it, and the terminal is not asked where
// its cursor is.
TEST(TerminalTest, AnEndingSignalInTheBackgroundStillEnds) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  const pid_t session = ::fork();
  ASSERT_GE(session, 0);
  if (session == 0) {
    // A session whose controlling terminal is the pseudo-terminal, with the program in
    // a group of its own that is not the terminal's foreground group.
    ::setsid();
    ::ioctl(tty.slave(), TIOCSCTTY, 0);
    const pid_t shell = ::getpgrp();
    const pid_t program = ::fork();
    if (program == 0) {
      // Taken in the foreground, then the shell takes the terminal back.
      ::setpgid(0, 0);
      sigset_t stops;
      sigemptyset(&stops);
      sigaddset(&stops, SIGTTOU);
      ::sigprocmask(SIG_BLOCK, &stops, nullptr);
      ::tcsetpgrp(tty.slave(), ::getpgrp());
      ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
      SignalBreaks breaks(TerminalSignals::caught);
      Terminal terminal(controls, tty.slave(), tty.slave());
      ::sigprocmask(SIG_BLOCK, &stops, nullptr);
      ::tcsetpgrp(tty.slave(), shell);
      ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
      // Nobody asks where the cursor is: the answer would go to the shell.
      const std::uint64_t start = steadyMilliseconds();
      if (terminal.cursorPlace() || steadyMilliseconds() - start >= 500) {
        ::_exit(98);
      }
      ::raise(SIGUSR1);
      ::_exit(99);
    }
    int status = 0;
    ::waitpid(program, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      ::kill(program, SIGKILL);
    }
    ::_exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(session, &status, 0), session);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "stopped, or ended otherwise";
}

TEST(TerminalTest, SuspensionGivesTheTerminalBackAndResumeTakesIt) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own, whose parent is outside it, may be stopped.
    ::setpgid(0, 0);
    SignalBreaks breaks(TerminalSignals::caught);
    Terminal terminal(controls, tty.slave(), tty.slave());
    terminal.setRestoreSequence(presenterRestore);
    ::raise(SIGTSTP);
    if (!terminal.takeChanges().suspending) {
      ::_exit(2);
    }
    terminal.suspend();
    termios mode{};
    ::tcgetattr(tty.slave(), &mode);
    ::_exit(rawMode(mode) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_FALSE(rawMode(tty.mode()));
  EXPECT_EQ(tty.received(), std::string("\x1b[?25l") + std::string(presenterRestore));
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Stopped by someone else (SIGSTOP, SIGCONT): the modes are taken again and the
// presenter hears of it.
TEST(TerminalTest, AContinueRetakesTheModes) {
  PseudoTerminal tty;
  ASSERT_TRUE(tty.open());
  SignalBreaks breaks(TerminalSignals::caught);
  Terminal terminal(controls, tty.slave(), tty.slave());
  termios cooked = tty.mode();
  cooked.c_lflag |= ICANON | ECHO;
  ASSERT_EQ(::tcsetattr(tty.slave(), TCSANOW, &cooked), 0);
  ::raise(SIGCONT);
  const TerminalChanges changes = terminal.takeChanges();
  EXPECT_TRUE(changes.resumed);
  EXPECT_TRUE(changes.resized);
  EXPECT_TRUE(rawMode(tty.mode()));
}

}  // namespace
}  // namespace tkrx
