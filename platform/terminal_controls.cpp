#include "platform/terminal_controls.h"

#include <term.h>

#include <array>
#include <charconv>

namespace tkrx {

void TerminalControls::appendCursorAddress(std::string& out, int row, int column) const {
  if (cursorAddress != ansiCursorAddress) {
    // tiparm keeps its result in a static buffer: taken at once.
    const char* moved = ::tiparm(cursorAddress.c_str(), row - 1, column - 1);
    if (moved != nullptr) {
      out += moved;
    }
    return;
  }
  std::array<char, 12> digits{};
  out += "\x1b[";
  out.append(digits.data(), std::to_chars(digits.begin(), digits.end(), row).ptr);
  out += ';';
  out.append(digits.data(), std::to_chars(digits.begin(), digits.end(), column).ptr);
  out += 'H';
}

}  // namespace tkrx
