#pragma once

#include <string_view>

#include "platform/environment.h"

namespace tkrx {

// What the terminal can show, decided once at start-up.
struct TerminalTraits {
  bool colour = true;
  bool utf8 = true;
};

// Whether a terminal shows colours, from the values of TERM and COLORTERM (an unset variable is
// passed as empty) and whether NO_COLOR asks for none, which wins.
bool colourTerminal(std::string_view term, std::string_view colorTerm, bool noColor);

// Whether a locale's character set (nl_langinfo(CODESET)) is UTF-8.
bool utf8Codeset(std::string_view codeset);

// The traits of the terminal on standard output, from the environment and the locale.
TerminalTraits terminalTraitsOf(const Environment& environment);

}  // namespace tkrx
