#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/port.h"

namespace tkrx {

// The keyboard read from a terminal in raw mode; it only reads keys. A signal ends
// a wait early, so that the program's wait loop can look at what it asked for.
// When the input ends (the terminal is gone, SIGHUP or not), every wait asks the run to
// end as SIGHUP does (endRunAsHangUp).
class TerminalKeys final : public KeySource {
 public:
  TerminalKeys(TerminalInput& input, KeyTable table);

  bool keyWaiting(int milliseconds) override;
  // Waits for a key if none is waiting, as the BIOS does.
  KeyWord readKeyWord() override;
  std::uint8_t shiftState() override { return shift_; }

 private:
  TerminalInput& input_;
  KeyDecoder decoder_;
  std::optional<KeyPress> waiting_;
  std::uint8_t shift_ = 0;
  bool inputEnded_ = false;
};

}  // namespace tkrx
