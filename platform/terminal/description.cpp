/*
 * Builds a TerminalDescription from a TERM name. setupterm makes the entry the current one, the
 * tigetstr and tigetnum calls read from it, and del_curterm frees it, so every lookup has to come
 * between the two. An unset, empty or unknown TERM returns early with the default controls,
 * renditions and no keys.
 */
#include "platform/terminal/description.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/terminal/key_tables.h"
// Last: term.h defines macros named after every capability.
#include <term.h>

namespace tkrx {
namespace {

// What setupterm gives when it found the entry.
constexpr int entryFound = 0;

struct ControlCapability {
  const char* name;
  std::string TerminalControls::*control;
};

constexpr ControlCapability controlCapabilities[] = {
    {"cup", &TerminalControls::cursorAddress},    {"civis", &TerminalControls::hideCursor},
    {"cnorm", &TerminalControls::showCursor},     {"smcup", &TerminalControls::enterAlternate},
    {"rmcup", &TerminalControls::leaveAlternate}, {"el", &TerminalControls::eraseLine},
    {"ed", &TerminalControls::eraseBelow},        {"sgr0", &TerminalControls::resetAttributes},
};

struct RenditionCapability {
  const char* name;
  bool SgrRenditions::*rendition;
};

constexpr RenditionCapability renditionCapabilities[] = {
    {"bold", &SgrRenditions::bold},
    {"smul", &SgrRenditions::underline},
    {"blink", &SgrRenditions::blink},
    {"rev", &SgrRenditions::reverse},
};

// A string capability of the entry set up, or empty when it has none.
std::string stringCapability(const char* name) {
  const char* value = ::tigetstr(name);
  // tigetstr returns null for a capability the entry lacks and -1 for a name that is no string
  // capability; both count as empty.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  // Returned as a std::string of its own, because the entry's memory is gone after del_curterm.
  return value;
}

}  // namespace

TerminalDescription describeTerminal(std::string_view term, bool termSet) {
  TerminalDescription description;
  if (!termSet || term.empty()) {
    return description;
  }
  int error = 0;
  const std::string name(term);
  // With an error pointer passed, setupterm returns its failure; with a null one it would print a
  // message and exit.
  if (::setupterm(name.c_str(), STDOUT_FILENO, &error) != entryFound) {
    // No entry: the ANSI controls, as most terminals understand them.
    description.addressable = term != "dumb";
    return description;
  }
  description.known = true;
  description.addressable = !stringCapability("cup").empty();
  // tigetnum is negative when the number is missing, which becomes 0 here.
  description.colours = std::max(::tigetnum("colors"), 0);
  for (const ControlCapability& capability : controlCapabilities) {
    std::string value = withoutPadding(stringCapability(capability.name));
    // An empty value must not be stored: it would wipe out the default sequence.
    if (!value.empty()) {
      description.controls.*capability.control = std::move(value);
    }
  }
  for (const RenditionCapability& capability : renditionCapabilities) {
    // Unlike the controls, these are overwritten either way, so a missing capability turns its
    // rendition off.
    description.renditions.*capability.rendition = !stringCapability(capability.name).empty();
  }
  for (const TerminfoKey& key : terminfoKeys()) {
    std::string value = stringCapability(key.name);
    if (!value.empty()) {
      description.keys.push_back({std::move(value), key.sameAs});
    }
  }
  ::del_curterm(cur_term);
  return description;
}

}  // namespace tkrx
