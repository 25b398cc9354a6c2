#pragma once

#include <signal.h>

namespace tkrx {

// The Ctrl-Break flag as the program polls it.
class BreakSource {
 public:
  virtual ~BreakSource() = default;

  // Whether Ctrl-Break was pressed since the last call; the flag is clear afterwards.
  virtual bool takeBreak() = 0;
};

// Ctrl-Break on the terminal is Ctrl-C: SIGINT only sets the flag, so the run
// goes on and the program acts on it at its next decision, even while busy. The
// handler is in place for the object's lifetime; the one it replaced comes back
// afterwards, so build it after the Terminal, whose SIGINT handler it replaces.
class CtrlBreakHandler final : public BreakSource {
 public:
  CtrlBreakHandler();
  ~CtrlBreakHandler() override;
  CtrlBreakHandler(const CtrlBreakHandler&) = delete;
  CtrlBreakHandler& operator=(const CtrlBreakHandler&) = delete;

  bool takeBreak() override;

 private:
  struct sigaction replaced_ {};
};

}  // namespace tkrx
