#pragma once

#include "platform/terminal/port.h"

namespace tkrx {

// The PC speaker as the program can sound it on this machine.
class Speaker {
 public:
  virtual ~Speaker() = default;

  // One short tone; its length is the caller's wait.
  virtual void ring() = 0;
};

// A terminal has no tones, only its bell.
class TerminalBell final : public Speaker {
 public:
  explicit TerminalBell(TerminalPort& port) : port_(port) {}

  void ring() override;

 private:
  TerminalPort& port_;
};

}  // namespace tkrx
