#include "runtime/headless_breaks.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/conversion.h"
#include "files/file_table.h"
#include "platform/breaks_fake.h"
#include "platform/clock_fake.h"
#include "platform/dos/file_services.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/keys_fake.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace tkrx {
namespace {

const std::string xyz = " XYZ      123400    51.250    49.875    50.125    +0.250      16:10\r\n";
constexpr std::array<const char*, 3> outputNames{"PRICES.PRN", "METASTK.TXT", "CHISTORY.TXT"};

struct Ending {
  std::optional<int> status;  // nothing when the run went to its end
  int quotes = 0;
  int polls = 0;
};

// A whole run without a terminal, with a Ctrl-C at the given poll of Ctrl-Break (0: none).
Ending runWithCtrlCAt(int poll) {
  for (const char* name : outputNames) {
    std::filesystem::remove(name);
  }
  VideoPage page;
  VideoState state;
  Display display(page, state, nullptr);
  ScriptedKeys keys;
  SteppingClock clock;
  FakeBreaks ctrlC;
  ctrlC.pressAtPoll(poll);
  HeadlessBreaks breaks(ctrlC);
  Screen screen(display, keys, clock, nullptr, breaks);
  DosFileSystem dos;
  FileTable files(dos);
  const FakeClock today({1994, 3, 15, 16, 30, 0});
  Conversion conversion(screen, files, today, nullptr);
  Ending ending;
  try {
    conversion.runMain();
  } catch (const ProgramExit& exit) {
    ending.status = exit.status();
  }
  ending.quotes = conversion.quotesConverted();
  ending.polls = ctrlC.polls();
  return ending;
}

int linesIn(const std::string& contents) {
  int lines = 0;
  for (std::size_t at = contents.find("\r\n"); at != std::string::npos;
       at = contents.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

// Wherever a Ctrl-C comes, the run ends with the status of SIGINT, and the count it reports
// is the number of quotes in every output.
TEST(HeadlessBreaksTest, CtrlCAtAnyPollEndsTheRunWithTheCountOfWholeQuotes) {
  TestDirectory directory;
  directory.write("TKRX.INI",
                  "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE3=METASTK.TXT\r\n"
                  "HISTORY=YES\r\n");
  directory.write("QUOTES.TXT", "header\r\n" + xyz + xyz + xyz);
  const Ending whole = runWithCtrlCAt(0);
  ASSERT_EQ(whole.status, std::nullopt);
  ASSERT_EQ(whole.quotes, 3);
  for (int poll = 1; poll <= whole.polls; ++poll) {
    SCOPED_TRACE(poll);
    const Ending cut = runWithCtrlCAt(poll);
    EXPECT_EQ(cut.status, signalStatusBase + SIGINT);
    for (const char* name : outputNames) {
      const bool written = std::filesystem::exists(directory.path() / name);
      EXPECT_EQ(written ? linesIn(directory.read(name)) : 0, cut.quotes) << name;
    }
  }
}

}  // namespace
}  // namespace tkrx
