#include "runtime/run_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/conversion.h"
#include "files/file_table.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/scripted_keys.h"
#include "platform/video.h"
#include "screen/display.h"
#include "screen/screen.h"
#include "screen/video_init.h"

namespace tkrx {
namespace {

// Every run ends with this status, whether it converted quotes or stopped at a message.
constexpr int runEndedStatus = 255;

// Without a terminal nothing is drawn, every wait ends at once, and the
// messages go to standard error.
int runHeadless() {
  SystemClock clock;
  DosFileSystem dos;
  FileTable files(dos);
  VideoPage page;
  VideoState state = initVideo(true, std::getenv("ZEPVID"));
  Display display(page, state, nullptr);
  ScriptedKeys keys;
  Screen screen(display, keys);
  Conversion conversion(screen, files, clock, stderr);
  conversion.runMain();
  return runEndedStatus;
}

}  // namespace

int runProgram() {
  return runHeadless();
}

}  // namespace tkrx
