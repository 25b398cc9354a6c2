/*
 * Checks that glyphRange gives plain ASCII whenever the locale is not UTF-8, and otherwise chooses
 * by the terminal's name.
 */
#include "platform/terminal/glyph_range.h"

#include <gtest/gtest.h>

#include <array>

namespace tkrx {
namespace {

struct RangeCase {
  std::string_view term;
  bool utf8;
  GlyphRange range;
};

TEST(GlyphRangeTest, TheLocaleThenTheTerminal) {
  // A suffix does not change the answer: linux-16color gets blocks just as linux does. An empty
  // name with UTF-8 still gets braille.
  constexpr std::array<RangeCase, 9> cases = {{
      {"xterm-256color", true, GlyphRange::braille},
      {"tmux-256color", true, GlyphRange::braille},
      {"", true, GlyphRange::braille},
      {"xterm-256color", false, GlyphRange::ascii},
      {"vt100", true, GlyphRange::ascii},
      {"vt220-8bit", true, GlyphRange::ascii},
      {"linux", true, GlyphRange::blocks},
      {"linux-16color", true, GlyphRange::blocks},
      {"linux", false, GlyphRange::ascii},
  }};
  for (const RangeCase& c : cases) {
    EXPECT_EQ(glyphRange(c.term, c.utf8), c.range) << c.term << " utf8 " << c.utf8;
  }
}

}  // namespace
}  // namespace tkrx
