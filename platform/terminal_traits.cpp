/*
 * Works out whether the terminal shows colours and UTF-8. The colour answer rests on the
 * environment values handed in alone; the character set is read from the locale the user's
 * settings name. terminalTraitsOf joins both answers.
 */
#include "platform/terminal_traits.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tkrx {
namespace {

// Parts of a TERM name that only colour terminals carry.
constexpr std::array<std::string_view, 13> colourTermParts = {
    "color", "256",    "xterm", "screen", "tmux",      "linux",   "rxvt",
    "ansi",  "cygwin", "putty", "kitty",  "alacritty", "konsole",
};

std::string codesetOfUserLocale() {
  // A private locale object, so that the program's own locale stays "C".
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) {
    return {};
  }
  // Copied before freelocale, since the string nl_langinfo_l returns may not outlive the locale
  // object.
  std::string codeset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return codeset;
}

}  // namespace

bool colourTerminal(std::string_view term, std::string_view colorTerm, bool noColor) {
  if (noColor) {
    return false;
  }
  if (!colorTerm.empty()) {
    return true;
  }
  // A part counts anywhere in the name, so "rxvt-unicode" matches by "rxvt", while "vt100" and an
  // empty TERM match none.
  return std::any_of(colourTermParts.begin(), colourTermParts.end(), [term](std::string_view part) {
    return term.find(part) != std::string_view::npos;
  });
}

bool utf8Codeset(std::string_view codeset) {
  std::string letters;
  for (const char c : codeset) {
    if (c != '-' && c != '_') {
      // tolower is undefined for negative values other than EOF, which a plain char may hold.
      letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return letters == "utf8";
}

TerminalTraits terminalTraitsOf(const Environment& environment) {
  return {colourTerminal(environment.term, environment.colorTerm, environment.noColor),
          utf8Codeset(codesetOfUserLocale())};
}

}  // namespace tkrx
