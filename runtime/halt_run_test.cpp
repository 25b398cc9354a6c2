/*
 * Runs haltRun on a complete Machine with scripted keys and no video output. One test has the main
 * screen open and no sink, and checks the dump file, the pending halt and the restored screen. The
 * other passes a sink and checks the lines that reach it.
 */
#include "runtime/halt_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_file.h"
#include "platform/breaks_fake.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/keys_fake.h"
#include "screen/main_screen.h"

namespace tkrx {
namespace {

class RecordingSink final : public MessageSink {
 public:
  void writeLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(HaltRunTest, ReportGoesToTheWindowAndTheDiagnosticFile) {
  TestDirectory directory;
  directory.write("QUOTES.TXT", "header\r\n");
  ScriptedKeys keys;
  FakeBreaks breaks;
  Machine machine(VideoState{}, nullptr, keys, nullptr, breaks, {});
  machine.screen.openScreen(MainScreen);
  const FixedText name(10, "QUOTES.TXT");
  // Still in use when the run halts, so that the dump has an open file to list.
  TextFile quotes(machine.files, name, 76);
  quotes.rewind();

  haltRun(machine, nullptr, "", insufficientMemory);

  EXPECT_TRUE(machine.halt.pending()) << "shutdown shows the report once more";
  const std::string dump = directory.read("HALT.DMP");
  // The machine has the real system clock, so the date and time that follow cannot be compared.
  EXPECT_TRUE(dump.starts_with("TKRX v3.0 ")) << dump;
  // The empty detail shows as two line ends in a row, and the system description follows the last
  // report line directly.
  EXPECT_NE(dump.find("\r\n\r\nERROR CODE:8 INSUFFICIENT MEMORY\r\nDOS ERROR :0 \r\nComputer  :"),
            std::string::npos)
      << dump;
  // The handle and the directory of the file depend on the run, so only the start and the end of
  // its entry are checked.
  EXPECT_NE(dump.find("Open Files:\r\n  1| "), std::string::npos) << dump;
  EXPECT_TRUE(dump.ends_with("QUOTES.TXT\r\n-------------------\r\n")) << dump;
  // The window has gone again: the main screen is back.
  EXPECT_EQ(machine.page.cell(11, 1).character, 0xC9);
}

TEST(HaltRunTest, HeadlessTheReportGoesToTheSinkLineByLine) {
  TestDirectory directory;
  ScriptedKeys keys;
  FakeBreaks breaks;
  Machine machine(VideoState{}, nullptr, keys, nullptr, breaks, {});
  RecordingSink sink;
  haltRun(machine, &sink, "", insufficientMemory);
  // The report has four lines, but the empty detail is not echoed.
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_TRUE(sink.lines[0].starts_with("TKRX v3.0 ")) << sink.lines[0];
  EXPECT_EQ(sink.lines[1], "ERROR CODE:8 INSUFFICIENT MEMORY") << "the empty detail is left out";
  EXPECT_EQ(sink.lines[2], "DOS ERROR :0 ");
}

}  // namespace
}  // namespace tkrx
