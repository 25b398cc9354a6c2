/*
 * Checks the two pure decisions, colour and codeset, with plain values, so the outcome depends on
 * neither the environment nor the locale of the machine running them.
 */
#include "platform/terminal_traits.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(TerminalTraitsTest, DecidesColourFromTheEnvironment) {
  const struct {
    std::string_view term, colorTerm;
    bool noColor;
    bool colour;
  } cases[] = {
      {"xterm", "", false, true},
      {"xterm-256color", "", false, true},
      {"screen", "", false, true},
      {"tmux-256color", "", false, true},
      {"linux", "", false, true},
      {"rxvt-unicode", "", false, true},
      {"", "", false, false},
      {"dumb", "", false, false},
      {"vt100", "", false, false},
      {"vt220", "", false, false},
      {"dumb", "truecolor", false, true},
      {"vt220", "yes", false, true},
      {"xterm-256color", "truecolor", true, false},
      {"xterm", "", true, false},
  };
  // EXPECT_EQ lets the remaining rows run after a failure, and the streamed values tell which row
  // failed.
  for (const auto& c : cases) {
    EXPECT_EQ(colourTerminal(c.term, c.colorTerm, c.noColor), c.colour)
        << "TERM=" << c.term << " COLORTERM=" << c.colorTerm << " NO_COLOR=" << c.noColor;
  }
}

TEST(TerminalTraitsTest, RecognisesUtf8Codesets) {
  EXPECT_TRUE(utf8Codeset("UTF-8"));
  EXPECT_TRUE(utf8Codeset("utf8"));
  // The name glibc gives the character set of the "C" locale, plain ASCII.
  EXPECT_FALSE(utf8Codeset("ANSI_X3.4-1968"));
  EXPECT_FALSE(utf8Codeset("ISO-8859-1"));
  EXPECT_FALSE(utf8Codeset(""));
}

}  // namespace
}  // namespace tkrx
