#pragma once

#include <optional>

#include "platform/environment.h"
#include "platform/speaker.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/traits.h"

namespace tkrx {

// Everything the run needs of its terminal, built in order: the terminal's description
// and traits, raw mode, the presenter, the keyboard with the terminal's own key strings
// and erase character, and the bell.
// Build it after the signal dispositions (SignalBreaks), so that the terminal is given
// back on every way out from the moment it is taken.
class TerminalSession {
 public:
  // The description of the terminal to draw on; nothing when there is none: standard
  // input or output is no terminal, or the terminal cannot place the cursor (TERM
  // unset or dumb, an entry without cup).
  static std::optional<TerminalDescription> drawable(const Environment& environment);

  TerminalSession(const Environment& environment, const TerminalDescription& description);

  TerminalTraits traits;
  Terminal terminal;
  TerminalPresenter presenter;
  TerminalKeys keys;
  TerminalBell bell;
};

}  // namespace tkrx
