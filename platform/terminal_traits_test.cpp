#include "platform/terminal_traits.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(TerminalTraitsTest, DecidesColourFromTheEnvironment) {
  const struct {
    std::string_view term, colorTerm, noColor;
    bool colour;
  } cases[] = {
      {"xterm", "", "", true},
      {"xterm-256color", "", "", true},
      {"screen", "", "", true},
      {"tmux-256color", "", "", true},
      {"linux", "", "", true},
      {"rxvt-unicode", "", "", true},
      {"", "", "", false},
      {"dumb", "", "", false},
      {"vt100", "", "", false},
      {"vt220", "", "", false},
      {"dumb", "truecolor", "", true},
      {"vt220", "yes", "", true},
      {"xterm-256color", "truecolor", "1", false},
      {"xterm", "", "0", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colourTerminal(c.term, c.colorTerm, c.noColor), c.colour)
        << "TERM=" << c.term << " COLORTERM=" << c.colorTerm << " NO_COLOR=" << c.noColor;
  }
}

TEST(TerminalTraitsTest, RecognisesUtf8Codesets) {
  EXPECT_TRUE(utf8Codeset("UTF-8"));
  EXPECT_TRUE(utf8Codeset("utf8"));
  EXPECT_FALSE(utf8Codeset("ANSI_X3.4-1968"));
  EXPECT_FALSE(utf8Codeset("ISO-8859-1"));
  EXPECT_FALSE(utf8Codeset(""));
}

}  // namespace
}  // namespace tkrx
