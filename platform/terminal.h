#pragma once

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal_port.h"

namespace tkrx {

// A steady clock in milliseconds.
std::uint64_t steadyMilliseconds();

// Installs, for one signal, the handler that gives the terminal back (cooked mode,
// cursor shown, attributes reset, normal screen) and then ends the process by that
// signal. Returns the action it replaced.
struct sigaction restoreTerminalOn(int signal);

// The terminal for the whole run: raw input, cursor hidden, and handlers that give
// it back on every way out. Input keeps its signals, so Ctrl-C still raises SIGINT.
// A suspension (SIGTSTP) hands the terminal back to the shell first; on SIGCONT it
// is taken again, and takeChanges() reports it so the picture is drawn again.
class Terminal final : public TerminalPort {
 public:
  // Whether both descriptors are terminals, so that there is something to draw on.
  static bool available(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);

  explicit Terminal(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void send(std::string_view bytes) override;
  TerminalSize size() override;
  std::uint64_t milliseconds() override { return steadyMilliseconds(); }
  TerminalChanges takeChanges() override;

  int inputFd() const { return inputFd_; }

 private:
  struct SavedAction {
    int signal;
    struct sigaction action;
  };

  int inputFd_;
  int outputFd_;
  termios cooked_{};
  termios raw_{};
  std::vector<SavedAction> savedActions_;
};

}  // namespace tkrx
