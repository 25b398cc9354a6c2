// A whole conversion of 100,000 quote lines, headless and with the main window
// shown on a terminal, so the cost of the screen can be read off the two times.
#include <benchmark/benchmark.h>

#include <string>

#include "app/conversion.h"
#include "bench/dev_null_terminal.h"
#include "files/file_table.h"
#include "platform/breaks_fake.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/dosfs_test_support.h"
#include "platform/scripted_keys.h"
#include "platform/terminal_presenter.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace tkrx {
namespace {

constexpr int quoteLines = 100'000;

// A directory with settings that turn on every output and a large quote file.
class QuoteDirectory {
 public:
  QuoteDirectory() {
    directory_.write("TKRX.INI",
                     "INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\n"
                     "OUTPUT FILE2=QUOTES.CSV\r\nOUTPUT FILE3=METASTK.TXT\r\n");
    std::string quotes = "CompuServe quotes\r\n";
    const std::string lines[] = {
        " XYZ      123400    51.250    49.875    50.125    +0.250      16:10\r\n",
        " XYZ     123400    51.250    49.875    50.125    +0.250   3/14\r\n",
    };
    for (int line = 0; line < quoteLines; ++line) {
      quotes += lines[line % 2];
    }
    directory_.write("QUOTES.TXT", quotes);
  }

 private:
  TestDirectory directory_;
};

void convert(VideoOutput* output) {
  SystemClock clock;
  DosFileSystem dos;
  FileTable files(dos);
  VideoPage page;
  VideoState state;
  Display display(page, state, output);
  ScriptedKeys keys;
  FakeBreaks breaks;
  Screen screen(display, keys, clock, nullptr, breaks);
  Conversion conversion(screen, files, clock, nullptr);
  conversion.runMain();
  display.syncPage();
}

void BM_ConversionHeadless(benchmark::State& state) {
  QuoteDirectory directory;
  for (auto _ : state) {
    convert(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * quoteLines);
}
BENCHMARK(BM_ConversionHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConversionOnTerminal(benchmark::State& state) {
  QuoteDirectory directory;
  DevNullTerminal terminal;
  TerminalPresenter presenter(terminal, {true, true});
  for (auto _ : state) {
    convert(&presenter);
  }
  state.SetItemsProcessed(state.iterations() * quoteLines);
}
BENCHMARK(BM_ConversionOnTerminal)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tkrx

BENCHMARK_MAIN();
