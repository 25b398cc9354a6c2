#pragma once

#include <string_view>

#include "platform/environment.h"
#include "platform/terminal/controls.h"
#include "platform/terminal/description.h"
#include "platform/terminal/sgr.h"

namespace tkrx {

// What the terminal can show, decided once at start-up.
struct TerminalTraits {
  bool colour = true;
  bool utf8 = true;
  // Only eight colours: a bright foreground is shown as its colour in bold.
  bool brightAsBold = false;
  TerminalControls controls{};
  SgrRenditions renditions{};
};

// Whether a terminal shows colours: NO_COLOR wins, then COLORTERM, then the entry's
// colours, and for a TERM without an entry the parts of its name.
bool colourTerminal(const Environment& environment, const TerminalDescription& description);

// Whether a locale's character set (nl_langinfo(CODESET)) is UTF-8.
bool utf8Codeset(std::string_view codeset);

// Whether the user's locale writes UTF-8 (its name, when its file cannot be read).
bool utf8Locale();

// The traits of the terminal on standard output, from the environment, its
// description and the user's locale (its name, when its file cannot be read).
TerminalTraits terminalTraits(const Environment& environment,
                              const TerminalDescription& description);

}  // namespace tkrx
