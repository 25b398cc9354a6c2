#include "platform/terminal/traits.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace tkrx {
namespace {

TEST(TerminalTraitsTest, DecidesColourFromTheEnvironmentAndTheEntry) {
  const struct {
    std::string_view term, colorTerm;
    bool noColor;
    bool known;
    int colours;
    bool colour;
  } cases[] = {
      {"xterm-256color", "", false, true, 256, true},
      {"screen", "", false, true, 8, true},
      {"vt220", "", false, true, 0, false},
      {"dumb", "", false, true, 0, false},
      {"vt220", "yes", false, true, 0, true},
      {"xterm-256color", "truecolor", true, true, 256, false},
      // Without an entry, the parts of the name decide.
      {"xterm-unknown", "", false, false, 0, true},
      {"rxvt-unknown", "", false, false, 0, true},
      {"vt999", "", false, false, 0, false},
      {"", "", false, false, 0, false},
  };
  for (const auto& c : cases) {
    Environment environment;
    environment.term = c.term;
    environment.colorTerm = c.colorTerm;
    environment.noColor = c.noColor;
    TerminalDescription description;
    description.known = c.known;
    description.colours = c.colours;
    EXPECT_EQ(colourTerminal(environment, description), c.colour)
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

// A locale whose file cannot be read (short of memory, or not installed) is taken by its
// name, so that the frame does not turn to ASCII when memory runs short.
TEST(TerminalTraitsTest, ALocaleThatCannotBeReadIsTakenByItsName) {
  struct Case {
    const char* name;
    bool utf8;
  };
  const Case cases[] = {
      {"xx_XX.UTF-8", true},
      {"xx_XX.utf8@euro", true},
      {"xx_XX.ISO-8859-1", false},
      {"xx_XX", false},
  };
  const char* kept = std::getenv("LC_ALL");
  const std::string keptValue = kept == nullptr ? "" : kept;
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.name, 1);
    EXPECT_EQ(terminalTraits(Environment{}, TerminalDescription{}).utf8, c.utf8) << c.name;
  }
  if (kept == nullptr) {
    ::unsetenv("LC_ALL");
  } else {
    ::setenv("LC_ALL", keptValue.c_str(), 1);
  }
}

// The program is linked statically and decides by a locale's name wherever the name carries a
// character set: for every locale the tests run in that this machine holds, the name must say
// what the locale's own file says (this test program reads the files through the shared C
// library).
TEST(TerminalTraitsTest, ALocaleNamedWithItsCharacterSetIsTakenAsItsFileSaysIt) {
  const char* kept = std::getenv("LC_ALL");
  const std::string keptValue = kept == nullptr ? "" : kept;
  for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8", "en_US.UTF-8", "de_DE.UTF-8",
                           "de_DE.utf8", "en_US.ISO-8859-1", "de_DE.ISO-8859-15@euro"}) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
      continue;
    }
    const bool fileSays = utf8Codeset(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    ::setenv("LC_ALL", name, 1);
    EXPECT_EQ(terminalTraits(Environment{}, TerminalDescription{}).utf8, fileSays) << name;
  }
  if (kept == nullptr) {
    ::unsetenv("LC_ALL");
  } else {
    ::setenv("LC_ALL", keptValue.c_str(), 1);
  }
}

TEST(TerminalDescriptionTest, ReadsTheEntryOrFallsBack) {
  const struct {
    std::string_view term;
    bool termSet, known, addressable;
  } cases[] = {
      {"xterm-256color", true, true, true},
      {"linux", true, true, true},
      {"dumb", true, true, false},
      {"", false, false, false},
      {"no-such-terminal-here", true, false, true},
  };
  for (const auto& c : cases) {
    const TerminalDescription description = describeTerminal(c.term, c.termSet);
    EXPECT_EQ(description.known, c.known) << c.term;
    EXPECT_EQ(description.addressable, c.addressable) << c.term;
  }
  const TerminalDescription console = describeTerminal("linux", true);
  EXPECT_EQ(console.colours, 8);
  EXPECT_EQ(console.controls.hideCursor, "\x1b[?25l\x1b[?1c");
  EXPECT_TRUE(console.renditions.blink);
  EXPECT_FALSE(describeTerminal("vt52", true).renditions.reverse);
  // The Linux console has no alternate screen in its entry: the default stays.
  EXPECT_EQ(console.controls.enterAlternate, "\x1b[?1049h");
}

TEST(TerminalControlsTest, CursorAddressInAnyForm) {
  TerminalControls controls;
  std::string out;
  controls.appendCursorAddress(out, 5, 17);
  EXPECT_EQ(out, "\x1b[5;17H");
  controls.cursorAddress = "\x1b[%i%p1%dd\x1b[%i%p2%dG";
  out.clear();
  controls.appendCursorAddress(out, 5, 17);
  EXPECT_EQ(out, "\x1b[5d\x1b[17G");
}

}  // namespace
}  // namespace tkrx
