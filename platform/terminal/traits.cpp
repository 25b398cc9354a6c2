#include "platform/terminal/traits.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tkrx {
namespace {

// Parts of a TERM name that only colour terminals carry.
constexpr std::array<std::string_view, 13> colourTermParts = {
    "color", "256",    "xterm", "screen", "tmux",      "linux",   "rxvt",
    "ansi",  "cygwin", "putty", "kitty",  "alacritty", "konsole",
};

constexpr int eightColours = 8;
constexpr int sixteenColours = 16;

// The character set the user's locale is named with ("en_US.UTF-8@euro"): LC_ALL, then
// LC_CTYPE, then LANG, as setlocale takes them.
std::string codesetOfLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
      continue;
    }
    const std::string_view name = value;
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
      return {};
    }
    const std::string_view codeset = name.substr(dot + 1);
    return std::string(codeset.substr(0, codeset.find('@')));
  }
  return {};
}

std::string codesetOfUserLocale() {
  // A name that carries its character set says it as the locale's file would (the C library
  // loads a locale only when the two agree); the program is linked statically, and a static C
  // library reads every locale's file as ASCII. Only a name without one needs the file.
  std::string named = codesetOfLocaleName();
  if (!named.empty()) {
    return named;
  }
  // A private locale object, so that the program's own locale stays "C".
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) {
    // The locale's file could not be read, as when memory is short: its name says it.
    return codesetOfLocaleName();
  }
  std::string codeset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return codeset;
}

}  // namespace

bool colourTerminal(const Environment& environment, const TerminalDescription& description) {
  if (environment.noColor) {
    return false;
  }
  if (!environment.colorTerm.empty()) {
    return true;
  }
  if (description.known) {
    return description.colours >= eightColours;
  }
  const std::string_view term = environment.term;
  return std::any_of(colourTermParts.begin(), colourTermParts.end(), [term](std::string_view part) {
    return term.find(part) != std::string_view::npos;
  });
}

bool utf8Codeset(std::string_view codeset) {
  std::string letters;
  for (const char c : codeset) {
    if (c != '-' && c != '_') {
      letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return letters == "utf8";
}

bool utf8Locale() {
  return utf8Codeset(codesetOfUserLocale());
}

TerminalTraits terminalTraits(const Environment& environment,
                              const TerminalDescription& description) {
  TerminalTraits traits;
  traits.colour = colourTerminal(environment, description);
  traits.utf8 = utf8Locale();
  traits.brightAsBold =
      description.known && environment.colorTerm.empty() && description.colours < sixteenColours;
  traits.controls = description.controls;
  traits.renditions = description.renditions;
  return traits;
}

}  // namespace tkrx
