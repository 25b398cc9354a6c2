#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"
#include "platform/terminal_key_decoder.h"
#include "platform/terminal_presenter.h"

namespace tkrx {

// The keyboard read from a terminal in raw mode. While it waits, a resize or a
// return from suspension redraws the picture at once. When the input ends (the
// terminal is gone), every wait ends as if Esc had been pressed.
class TerminalKeys final : public KeySource {
 public:
  TerminalKeys(int inputFd, TerminalPresenter& presenter);

  bool keyWaiting(int milliseconds) override;
  // Waits for a key if none is waiting, as the BIOS does.
  KeyWord readKeyWord() override;
  std::uint8_t shiftState() override { return shift_; }

 private:
  void readInput(int timeout);

  int inputFd_;
  TerminalPresenter& presenter_;
  KeyDecoder decoder_;
  std::optional<KeyPress> waiting_;
  std::uint8_t shift_ = 0;
  bool inputEnded_ = false;
};

}  // namespace tkrx
