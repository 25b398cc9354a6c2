// The settings reader over any TKRX.INI, on a screen that shows nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings.h"
#include "fuzz/scratch_directory.h"
#include "screen/main_screen.h"
#include "screen/screen_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  scratchDirectory().write("TKRX.INI", std::string_view(reinterpret_cast<const char*>(data), size));
  DosFileSystem dos;
  FileTable files{dos};
  HeadlessScreen headless;
  headless.screen.openScreen(MainScreen);
  const FixedText name{8, "TKRX.INI"};
  TextFile settingsFile(files, name, 80);
  Settings settings;
  readSettings(settings, settingsFile, headless.screen);
  outputEnabled(settings.output1Name);
  switchOn(settings.history);
  settingsFile.close();
  return 0;
}
