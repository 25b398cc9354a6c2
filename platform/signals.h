#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace tkrx {

// Every signal disposition of the run has its owner here: setSignals() sets them all
// and clearSignals() puts the defaults back; nothing else changes one.
//
// - SIGPIPE and SIGXFSZ are ignored: a write to a closed pipe fails with EPIPE instead,
//   and one past the file size limit with EFBIG.
// - SIGINT is Ctrl-Break; SIGTERM and SIGHUP ask the run to end in order. Each only
//   sets a flag that the program polls, and cuts a blocking call short (no SA_RESTART),
//   so that the caller looks at the flag before it tries again. A second SIGTERM or
//   SIGHUP before the first was taken ends the process at once.
// - With a terminal (TerminalSignals::caught), SIGTSTP, SIGCONT and SIGWINCH only set flags
//   too: the program hands the terminal over and stops in its own time (stopProcess); and
//   the other signals whose default action ends the process give the terminal back (when
//   one is armed) and then end it by that signal. Without one they keep what the run was
//   started with.
enum class TerminalSignals { leftAlone, caught };
void setSignals(TerminalSignals terminalSignals);
void clearSignals();

// What the handlers send and set to give the terminal back. Safe to call again
// whenever the sequence changes (the cursor's last place moves with the window).
void armTerminalRestore(int inputFd, int outputFd, const termios& mode, std::string_view sequence);
void disarmTerminalRestore();

bool takeBreakSignal();
// The number of SIGTERM or SIGHUP the first time it is asked after one came, else 0.
int takeEndSignal();
// What SIGHUP does, for a terminal found gone when SIGHUP did not come (ignored or
// blocked, as under nohup): the run is asked to end in order. Every call leaves an end
// request to be taken, since no later wait can be answered either.
void endRunAsHangUp();
bool takeSuspendSignal();
bool takeContinueSignal();
bool takeResizeSignal();
// Whether any of suspend, continue or resize is pending.
bool terminalSignalPending();
// Whether no flag is pending: none of the calls above would report anything.
bool noSignalPending();
// Raised by every signal whose flag the calls above take; 0 again once noSignalPending finds
// none pending. While it is 0, noSignalPending is true.
const volatile sig_atomic_t& signalRaisedFlag();

// Stops the process as SIGTSTP would, and returns once SIGCONT has woken it. A
// SIGCONT that came after the SIGTSTP being served means the stop is over already
// (fg came first), so the process does not stop again.
void stopProcess();

// While one lives, changing the terminal's modes from the background does not stop
// the process (SIGTTOU and SIGTTIN blocked): a read then fails instead.
class TerminalStopsHeld {
 public:
  TerminalStopsHeld();
  ~TerminalStopsHeld();
  TerminalStopsHeld(const TerminalStopsHeld&) = delete;
  TerminalStopsHeld& operator=(const TerminalStopsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace tkrx
