/*
 * Checks that delay markers are gone from what is sent to a terminal, first with literal strings
 * and then with the controls that describeTerminal reads from the machine's vt100 entry. The
 * second test depends on the installed terminfo, so it is skipped when that entry is absent.
 */
#include "platform/terminal/controls.h"

#include <gtest/gtest.h>

#include "platform/terminal/description.h"

namespace tkrx {
namespace {

TEST(TerminalControlsTest, PaddingIsTakenOutAndTheRestKept) {
  struct Case {
    std::string_view capability;
    std::string_view sent;
  };
  const Case cases[] = {
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<50>\x1b[J$<2.5*/>", "\x1b[J"},
      {"\x1b[K", "\x1b[K"},
      // Not padding: a dollar sign of the sequence itself stays.
      {"$<>x$<5", "$<>x$<5"},
      {"$5>", "$5>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withoutPadding(c.capability), c.sent) << c.capability;
  }
}

// The vt100 entry pads its cursor motion, erasures and attribute reset.
TEST(TerminalControlsTest, APaddedEntrySendsNoPadding) {
  const TerminalDescription description = describeTerminal("vt100", true);
  if (!description.known) {
    GTEST_SKIP() << "no vt100 entry in this terminfo";
  }
  const TerminalControls& controls = description.controls;
  std::string sent;
  controls.appendCursorAddress(sent, 12, 34);
  // Row and column must come out unchanged, not one less, whichever branch of appendCursorAddress
  // the entry's string leads to.
  EXPECT_EQ(sent, "\x1b[12;34H");
  for (const std::string* control :
       {&controls.hideCursor, &controls.showCursor, &controls.enterAlternate,
        &controls.leaveAlternate, &controls.eraseLine, &controls.eraseBelow,
        &controls.resetAttributes}) {
    EXPECT_EQ(control->find("$<"), std::string::npos) << *control;
  }
}

}  // namespace
}  // namespace tkrx
