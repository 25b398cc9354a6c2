#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>

namespace tkrx {
namespace {

// What the handlers need to give the terminal back. It is set before they are
// installed and cleared after they are removed; handlers only read it.
struct RestoreTarget {
  int inputFd = -1;
  int outputFd = -1;
  termios cooked{};
  termios raw{};
};
RestoreTarget restoreTarget;
volatile sig_atomic_t restoreArmed = 0;

volatile sig_atomic_t resizedFlag = 0;
volatile sig_atomic_t resumedFlag = 0;

// Leaves the alternate screen first, since that also restores a saved cursor;
// row 999 is clamped to the terminal's last row, which is display row 25.
constexpr std::string_view restoreSequence = "\x1b[?1049l\x1b[0m\x1b[999;1H\x1b[?25h";
constexpr std::string_view hideCursor = "\x1b[?25l";

constexpr int signalsThatEndTheRun[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT};

// Safe in a signal handler: write(2) of a fixed text, then tcsetattr.
void setTerminal(std::string_view sequence, const termios& mode) {
  const int savedErrno = errno;
  std::size_t sent = 0;
  while (sent < sequence.size()) {
    const ssize_t written =
        ::write(restoreTarget.outputFd, sequence.data() + sent, sequence.size() - sent);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    sent += static_cast<std::size_t>(written);
  }
  ::tcsetattr(restoreTarget.inputFd, TCSADRAIN, &mode);
  errno = savedErrno;
}

void giveTerminalBack() {
  if (restoreArmed) {
    setTerminal(restoreSequence, restoreTarget.cooked);
  }
}

// Raw input again at once, so that keys typed before the next redraw are not echoed.
void takeTerminalAgain() {
  if (restoreArmed) {
    setTerminal(hideCursor, restoreTarget.raw);
  }
}

extern "C" void endRunBySignal(int signal) {
  giveTerminalBack();
  // SA_RESETHAND has put the default action back; it runs when this handler returns.
  ::raise(signal);
}

struct sigaction installHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  struct sigaction previous {};
  ::sigaction(signal, &action, &previous);
  return previous;
}

extern "C" void suspendRun(int) {
  const int savedErrno = errno;
  giveTerminalBack();
  installHandler(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Here again after SIGCONT.
  installHandler(SIGTSTP, suspendRun, SA_RESTART);
  takeTerminalAgain();
  resumedFlag = 1;
  errno = savedErrno;
}

extern "C" void resumeRun(int) {
  takeTerminalAgain();
  resumedFlag = 1;
}
extern "C" void noteResized(int) {
  resizedFlag = 1;
}

}  // namespace

// Only differences between two results mean anything; setting the system's time does not move this
// clock.
std::uint64_t steadyMilliseconds() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

struct sigaction restoreTerminalOn(int signal) {
  return installHandler(signal, endRunBySignal, SA_RESETHAND);
}

bool Terminal::available(int inputFd, int outputFd) {
  return ::isatty(inputFd) == 1 && ::isatty(outputFd) == 1;
}

Terminal::Terminal(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  if (::tcgetattr(inputFd_, &cooked_) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  }
  raw_ = cooked_;
  raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;

  restoreTarget = {inputFd_, outputFd_, cooked_, raw_};
  restoreArmed = 1;
  for (const int signal : signalsThatEndTheRun) {
    savedActions_.push_back({signal, restoreTerminalOn(signal)});
  }
  savedActions_.push_back({SIGTSTP, installHandler(SIGTSTP, suspendRun, SA_RESTART)});
  savedActions_.push_back({SIGCONT, installHandler(SIGCONT, resumeRun, SA_RESTART)});
  savedActions_.push_back({SIGWINCH, installHandler(SIGWINCH, noteResized, SA_RESTART)});

  ::tcsetattr(inputFd_, TCSADRAIN, &raw_);
  send(hideCursor);
}

Terminal::~Terminal() {
  giveTerminalBack();
  restoreArmed = 0;
  for (const SavedAction& saved : savedActions_) {
    ::sigaction(saved.signal, &saved.action, nullptr);
  }
}

// One write may take only part of the bytes, hence the loop. A descriptor that would block is
// waited for without a time limit.
void Terminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(outputFd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{outputFd_, POLLOUT, 0};
      ::poll(&ready, 1, -1);
      continue;
    }
    return;  // the terminal is gone; SIGHUP follows
  }
}

TerminalSize Terminal::size() {
  winsize window{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) {
    return {24, 80};
  }
  return {window.ws_row, window.ws_col};
}

TerminalChanges Terminal::takeChanges() {
  TerminalChanges changes;
  if (resumedFlag) {
    resumedFlag = 0;
    // The size may have changed while the shell had the terminal.
    changes = {true, true};
  }
  if (resizedFlag) {
    resizedFlag = 0;
    changes.resized = true;
  }
  return changes;
}

}  // namespace tkrx
