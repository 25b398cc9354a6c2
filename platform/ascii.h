#pragma once

namespace tkrx {

// The character set's rules that every layer reads bytes by, from the terminal's replies to the
// quote file's numbers: here, in the lowest layer, so that each layer includes the one rule.
inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace tkrx
