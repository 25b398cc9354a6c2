/*
 * Strips delay markers from terminfo strings and appends cursor moves to a caller's output.
 * withoutPadding copies a capability character by character and jumps over each stretch that
 * paddingAt measures. A cursor move is formatted by hand when the entry's string equals the ANSI
 * form, and by tiparm otherwise.
 */
#include "platform/terminal/controls.h"

#include <term.h>

#include <array>
#include <charconv>

#include "platform/ascii.h"

namespace tkrx {
namespace {

bool isPaddingCharacter(char c) {
  return isDigit(c) || c == '.' || c == '*' || c == '/';
}

// The length of the padding that begins at `at`, 0 when none does.
std::size_t paddingAt(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "$<") {
    return 0;
  }
  std::size_t end = at + 2;
  while (end < text.size() && isPaddingCharacter(text[end])) {
    ++end;
  }
  // At least one padding character must come before the closing bracket: "$<5>" gives 4, but "$<>"
  // and "$<5" give 0 and stay as text.
  const bool closed = end > at + 2 && end < text.size() && text[end] == '>';
  return closed ? end + 1 - at : 0;
}

}  // namespace

std::string withoutPadding(std::string_view capability) {
  std::string kept;
  for (std::size_t at = 0; at < capability.size();) {
    if (const std::size_t padding = paddingAt(capability, at); padding > 0) {
      at += padding;
      continue;
    }
    kept += capability[at++];
  }
  return kept;
}

void TerminalControls::appendCursorAddress(std::string& out, int row, int column) const {
  // An entry's own string counts from 0, hence the 1 taken off for tiparm; the ANSI form takes row
  // and column as they are.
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
