#include "runtime/call_waits.h"

#include <gtest/gtest.h>

#include "files/file_table.h"
#include "platform/dos/file_services.h"
#include "screen/main_screen.h"
#include "screen/screen_test_support.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// A wait for another program's lock is said in the message line, and on the terminal at once:
// nothing else draws the page while the run waits.
TEST(RunCallWaitsTest, ALongLockWaitIsShownOnTheTerminalAtOnce) {
  WatchedScreen watched;
  DosFileSystem dos;
  FileTable files{dos};
  watched.screen.openScreen(MainScreen);
  RunCallWaits waits(watched.screen, dos, files, nullptr);
  const int syncsBefore = watched.output.syncs;
  waits.lockAwaited("CHISTORY.TXT");
  EXPECT_EQ(trimTrailing(watched.screen.fieldText(MessageLine)).str(),
            "waiting for CHISTORY.TXT, locked by another program");
  EXPECT_GT(watched.output.syncs, syncsBefore);
}

}  // namespace
}  // namespace tkrx
