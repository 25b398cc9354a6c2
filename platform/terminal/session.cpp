/*
 * Decides whether there is a terminal to draw on, and wires the session's parts around that one
 * terminal.
 */
#include "platform/terminal/session.h"

namespace tkrx {

std::optional<TerminalDescription> TerminalSession::drawable(const Environment& environment) {
  if (!Terminal::available()) {
    return std::nullopt;
  }
  TerminalDescription description = describeTerminal(environment.term, environment.termSet);
  if (!description.addressable) {
    return std::nullopt;
  }
  return description;
}

// Members are built in the order the class declares them: eraseCharacter() needs the terminal
// built, and the terminal needs the traits.
TerminalSession::TerminalSession(const Environment& environment,
                                 const TerminalDescription& description)
    : traits(terminalTraits(environment, description)),
      terminal(traits.controls),
      presenter(terminal, traits),
      keys(terminal, buildKeyTable(description.keys, terminal.eraseCharacter())),
      bell(terminal) {}

}  // namespace tkrx
