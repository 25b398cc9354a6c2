#pragma once

#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/controls.h"
#include "platform/terminal/port.h"

namespace tkrx {

// A steady clock in milliseconds.
std::uint64_t steadyMilliseconds();

// The size of the terminal on the descriptor; 24 x 80 when it does not say.
TerminalSize terminalSize(int outputFd = STDOUT_FILENO);

// The terminal for the whole run: raw input, cursor hidden, given back on every way
// out (the signal handlers of platform/signals.h send the restore sequence too).
// Input keeps its signals, so Ctrl-C still raises SIGINT. Mode changes never stop the
// process from the background, so a suspension and fg always come back.
class Terminal final : public TerminalPort, public TerminalInput {
 public:
  // How long a terminal may take to say where its cursor is: short enough that nobody
  // sees the wait on a terminal that never answers.
  static constexpr int cursorReplyMilliseconds = 400;

  // Whether both descriptors are terminals, so that there is something to draw on.
  static bool available(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);

  explicit Terminal(const TerminalControls& controls, int inputFd = STDIN_FILENO,
                    int outputFd = STDOUT_FILENO);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void send(std::string_view bytes) override;
  TerminalSize size() override;
  std::uint64_t milliseconds() override { return steadyMilliseconds(); }
  TerminalChanges takeChanges() override;
  std::optional<CursorPlace> cursorPlace() override;
  void setRestoreSequence(std::string_view sequence) override;
  void suspend() override;

  InputRead readInput(std::string& bytes, int milliseconds) override;

  // The byte the terminal sends for Backspace (VERASE).
  char eraseCharacter() const;

 private:
  // Changes the modes even from the background, where the shell has the terminal.
  void setMode(const termios& mode);
  void keepInput(std::string_view bytes);

  int inputFd_;
  int outputFd_;
  termios cooked_{};
  termios raw_{};
  std::string restoreSequence_;
  // Bytes that came while waiting for a cursor report: keys typed ahead.
  std::string typedAhead_;
  // Cursor reports asked for and never seen: dropped when they come late.
  int lateReports_ = 0;
  // A terminal that let one question go unanswered is not asked again.
  bool answersCursorQueries_ = true;
};

}  // namespace tkrx
