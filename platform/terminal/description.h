#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/controls.h"
#include "platform/terminal/sgr.h"

namespace tkrx {

// A key string of the terminal's own, and the sequence of the decoder's tables
// that names the same key.
struct KeyAlias {
  std::string sequence;
  std::string_view sameAs;
};

// What the terminal's terminfo entry says, read once at start-up.
struct TerminalDescription {
  bool known = false;        // TERM names an entry
  bool addressable = false;  // the cursor can be placed: an entry with cup, or no entry
  int colours = 0;           // colors, 0 when not known
  TerminalControls controls;
  SgrRenditions renditions;  // bold, smul, blink, rev: all when there is no entry
  std::vector<KeyAlias> keys;
};

// The description of the terminal that TERM names (termSet false: TERM unset, which
// cannot be addressed). A TERM without an entry gets the ANSI controls.
TerminalDescription describeTerminal(std::string_view term, bool termSet);

}  // namespace tkrx
