#pragma once

#include <string_view>

namespace tkrx {

// What the terminal can show, decided once at start-up.
struct TerminalTraits {
  bool colour = true;
  bool utf8 = true;
};

// Whether a terminal shows colours, from the values of TERM, COLORTERM and NO_COLOR
// (an unset variable is passed as empty). NO_COLOR set to anything wins.
bool colourTerminal(std::string_view term, std::string_view colorTerm, std::string_view noColor);

// Whether a locale's character set (nl_langinfo(CODESET)) is UTF-8.
bool utf8Codeset(std::string_view codeset);

// The traits of the terminal on standard output, from the environment and the locale.
TerminalTraits terminalTraitsFromEnvironment();

}  // namespace tkrx
