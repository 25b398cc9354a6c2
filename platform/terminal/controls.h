#pragma once

#include <string>
#include <string_view>

namespace tkrx {

// A capability of a terminfo entry without its padding ("$<5>", "$<2*/>"): the delays a
// slow terminal once needed, which a terminal of today would show as text.
std::string withoutPadding(std::string_view capability);

// The sequences that control a terminal, as its terminfo entry gives them; the
// defaults are the ANSI and xterm forms, used where an entry has none.
struct TerminalControls {
  static constexpr std::string_view ansiCursorAddress = "\x1b[%i%p1%d;%p2%dH";

  std::string cursorAddress{ansiCursorAddress};  // cup, in terminfo's parameter form
  std::string hideCursor = "\x1b[?25l";          // civis
  std::string showCursor = "\x1b[?25h";          // cnorm
  std::string enterAlternate = "\x1b[?1049h";    // smcup
  std::string leaveAlternate = "\x1b[?1049l";    // rmcup
  std::string eraseLine = "\x1b[K";              // el
  std::string eraseBelow = "\x1b[J";             // ed
  std::string resetAttributes = "\x1b[0m";       // sgr0

  // Moves the cursor to a terminal row and column, counted from 1.
  void appendCursorAddress(std::string& out, int row, int column) const;
};

}  // namespace tkrx
