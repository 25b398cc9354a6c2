#include "runtime/halt_run.h"

#include <gtest/gtest.h>

#include <string>

#include "files/text_file.h"
#include "platform/breaks_fake.h"
#include "platform/dosfs_test_support.h"
#include "platform/scripted_keys.h"
#include "screen/main_screen.h"

namespace tkrx {
namespace {

TEST(HaltRunTest, ReportGoesToTheWindowAndTheDiagnosticFile) {
  TestDirectory directory;
  directory.write("QUOTES.TXT", "header\r\n");
  ScriptedKeys keys;
  FakeBreaks breaks;
  Machine machine(VideoState{}, nullptr, keys, nullptr, breaks, {});
  machine.screen.openScreen(MainScreen);
  const FixedText name(10, "QUOTES.TXT");
  TextFile quotes(machine.files, name, 76);
  quotes.rewind();

  EXPECT_EQ(haltRun(machine, nullptr, "", 8), 255);

  EXPECT_TRUE(machine.halt.pending()) << "shutdown shows the report once more";
  const std::string dump = directory.read("HALT.DMP");
  EXPECT_TRUE(dump.starts_with("TKRX v3.0 ")) << dump;
  EXPECT_NE(dump.find("\r\n\r\nERROR CODE:8 INSUFFICIENT MEMORY\r\nDOS ERROR :0 \r\nComputer  :"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("Open Files:\r\n  1| "), std::string::npos) << dump;
  EXPECT_TRUE(dump.ends_with("QUOTES.TXT\r\n-------------------\r\n")) << dump;
  // The window has gone again: the main screen is back.
  EXPECT_EQ(machine.page.cell(11, 1).character, 0xC9);
}

}  // namespace
}  // namespace tkrx
