#include "platform/signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tkrx {
namespace {

// Every signal whose default action ends the process, other than those that ask the run
// to end in order or bring up the stop prompt, and the real-time ones (SIGRTMIN is known only
// at run time).
constexpr std::array signalsThatEndTheProcess = {
    SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
    SIGALRM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR, SIGSYS,  SIGIO,
};
// Ignored, so that a write past the file size limit fails with EFBIG, which is a full disk.
constexpr std::array signalsIgnored = {SIGPIPE, SIGXFSZ};
// Signals that ask the run to end in order.
constexpr std::array signalsThatEndTheRun = {SIGTERM, SIGHUP};

// Dispositions are the process's own, as the flags are: what setSignals replaced, for
// clearSignals to put back.
constexpr int signalLimit = 65;
struct sigaction replaced[signalLimit];
bool isSet[signalLimit] = {};

// What the handlers need to give the terminal back; written only while disarmed. A
// restore sequence is a few dozen bytes.
constexpr std::size_t restoreCapacity = 256;
struct RestoreTarget {
  int inputFd = -1;
  int outputFd = -1;
  termios mode{};
  char sequence[restoreCapacity] = {};
  std::size_t length = 0;
};
RestoreTarget restoreTarget;
volatile sig_atomic_t restoreArmed = 0;

volatile sig_atomic_t breakFlag = 0;
volatile sig_atomic_t endFlag = 0;
bool endReported = false;
volatile sig_atomic_t suspendFlag = 0;
volatile sig_atomic_t continueFlag = 0;
volatile sig_atomic_t continuedSinceSuspend = 0;
volatile sig_atomic_t resizeFlag = 0;
// Set with every flag above, so that a poll with nothing new asks one flag.
volatile sig_atomic_t raisedFlag = 0;

// Safe in a signal handler: write(2) of a fixed text, then tcsetattr.
void giveTerminalBack() {
  if (!restoreArmed) {
    return;
  }
  const int savedErrno = errno;
  std::size_t sent = 0;
  while (sent < restoreTarget.length) {
    const ssize_t written =
        ::write(restoreTarget.outputFd, restoreTarget.sequence + sent, restoreTarget.length - sent);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    sent += static_cast<std::size_t>(written);
  }
  ::tcsetattr(restoreTarget.inputFd, TCSADRAIN, &restoreTarget.mode);
  errno = savedErrno;
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Giving the terminal back from the background must not stop the process instead.
  sigaddset(&action.sa_mask, SIGTTOU);
  sigaddset(&action.sa_mask, SIGTTIN);
  action.sa_flags = flags;
  struct sigaction previous {};
  ::sigaction(signal, &action, &previous);
  if (!isSet[signal]) {
    replaced[signal] = previous;
    isSet[signal] = true;
  }
}

void endByDefault(int signal) {
  giveTerminalBack();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  // Blocked while the handler runs: the default action ends the process on return.
  ::raise(signal);
}

extern "C" void endProcess(int signal) {
  endByDefault(signal);
}

extern "C" void noteEnd(int signal) {
  if (endFlag != 0) {
    endByDefault(signal);
    return;
  }
  endFlag = signal;
  raisedFlag = 1;
}

extern "C" void noteBreak(int) {
  breakFlag = 1;
  raisedFlag = 1;
}

extern "C" void noteSuspend(int) {
  continuedSinceSuspend = 0;
  suspendFlag = 1;
  raisedFlag = 1;
}

extern "C" void noteContinue(int) {
  continuedSinceSuspend = 1;
  continueFlag = 1;
  raisedFlag = 1;
}

extern "C" void noteResize(int) {
  resizeFlag = 1;
  raisedFlag = 1;
}

bool take(volatile sig_atomic_t& flag) {
  if (flag == 0) {
    return false;
  }
  flag = 0;
  return true;
}

}  // namespace

void setSignals(TerminalSignals terminalSignals) {
  // Without SA_RESTART: a call that waits for another program (a pipe, a lock) is cut short,
  // and the program looks at the flag before it tries again.
  for (const int signal : signalsThatEndTheRun) {
    install(signal, noteEnd, 0);
  }
  install(SIGINT, noteBreak, 0);
  for (const int signal : signalsIgnored) {
    install(signal, SIG_IGN, 0);
  }
  if (terminalSignals == TerminalSignals::caught) {
    // Their handler only gives the terminal back first: without one, the default is the same.
    for (const int signal : signalsThatEndTheProcess) {
      install(signal, endProcess, 0);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX && signal < signalLimit; ++signal) {
      install(signal, endProcess, 0);
    }
    install(SIGTSTP, noteSuspend, SA_RESTART);
    install(SIGCONT, noteContinue, SA_RESTART);
    install(SIGWINCH, noteResize, SA_RESTART);
  }
}

void clearSignals() {
  for (int signal = 1; signal < signalLimit; ++signal) {
    if (isSet[signal]) {
      ::sigaction(signal, &replaced[signal], nullptr);
      isSet[signal] = false;
    }
  }
  for (volatile sig_atomic_t* flag : {&breakFlag, &endFlag, &suspendFlag, &continueFlag,
                                      &continuedSinceSuspend, &resizeFlag, &raisedFlag}) {
    *flag = 0;
  }
  endReported = false;
}

void armTerminalRestore(int inputFd, int outputFd, const termios& mode, std::string_view sequence) {
  restoreArmed = 0;
  restoreTarget.inputFd = inputFd;
  restoreTarget.outputFd = outputFd;
  restoreTarget.mode = mode;
  restoreTarget.length = std::min(sequence.size(), restoreCapacity);
  std::memcpy(restoreTarget.sequence, sequence.data(), restoreTarget.length);
  restoreArmed = 1;
}

void disarmTerminalRestore() {
  restoreArmed = 0;
}

bool takeBreakSignal() {
  return take(breakFlag);
}

int takeEndSignal() {
  if (endFlag == 0 || endReported) {
    return 0;
  }
  endReported = true;
  return endFlag;
}

void endRunAsHangUp() {
  if (endFlag == 0) {
    endFlag = SIGHUP;
  }
  endReported = false;
  raisedFlag = 1;
}

bool takeSuspendSignal() {
  return take(suspendFlag);
}

bool takeContinueSignal() {
  return take(continueFlag);
}

bool takeResizeSignal() {
  return take(resizeFlag);
}

bool terminalSignalPending() {
  return suspendFlag != 0 || continueFlag != 0 || resizeFlag != 0;
}

const volatile sig_atomic_t& signalRaisedFlag() {
  return raisedFlag;
}

bool noSignalPending() {
  if (raisedFlag == 0) {
    return true;
  }
  // Cleared before the flags are looked at: a signal that comes after it raises it again.
  raisedFlag = 0;
  if (breakFlag == 0 && (endFlag == 0 || endReported) && !terminalSignalPending()) {
    return true;
  }
  // Still pending: the next poll looks again.
  raisedFlag = 1;
  return false;
}

void stopProcess() {
  if (continuedSinceSuspend) {
    return;
  }
  install(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t previous;
  ::sigprocmask(SIG_UNBLOCK, &stop, &previous);
  ::raise(SIGTSTP);
  // Here again after SIGCONT.
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  install(SIGTSTP, noteSuspend, SA_RESTART);
}

TerminalStopsHeld::TerminalStopsHeld() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTTOU);
  sigaddset(&stops, SIGTTIN);
  ::sigprocmask(SIG_BLOCK, &stops, &previous_);
}

TerminalStopsHeld::~TerminalStopsHeld() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace tkrx
