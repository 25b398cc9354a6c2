// The cost of showing a conversion on the terminal: one 76-cell row rewritten per
// quote line, as the main window's MessageLine is, with the output going to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

#include "bench/micro/dev_null_terminal.h"
#include "platform/terminal/presenter.h"
#include "platform/video.h"

namespace tkrx {
namespace {

constexpr std::array<std::string_view, 3> quoteLines = {
    " XYZ      XYZ CORP            123400   51.250   49.875   50.125  03/15/94   ",
    " ABC      ABC INDUSTRIES       98100   12.500   12.125   12.375  03/15/94   ",
    " QRS      QRS HOLDINGS        501200    8.750    8.250    8.625  03/15/94   ",
};

// A main window: rows 13 to 25 written in white on blue.
VideoPage mainWindow() {
  VideoPage page;
  for (int row = 13; row <= displayRows; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      page.setCell(row, column, {0x20, 0x1F});
    }
  }
  return page;
}

void writeMessageLine(VideoPage& page, std::size_t line) {
  const std::string_view text = quoteLines[line % quoteLines.size()];
  for (int column = 0; column < 76; ++column) {
    page.setCell(21, column + 3, {static_cast<std::uint8_t>(text[column]), 0x1E});
  }
}

void BM_WriteMessageLineOnly(benchmark::State& state) {
  VideoPage page = mainWindow();
  std::size_t line = 0;
  for (auto _ : state) {
    writeMessageLine(page, line++);
    benchmark::DoNotOptimize(page.version());
  }
}
BENCHMARK(BM_WriteMessageLineOnly);

// As in a run: at most about 60 updates a second reach the terminal.
void BM_PageChanged(benchmark::State& state) {
  DevNullTerminal terminal;
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = mainWindow();
  presenter.syncPage(page);
  std::size_t line = 0;
  for (auto _ : state) {
    writeMessageLine(page, line++);
    presenter.pageChanged(page);
  }
}
BENCHMARK(BM_PageChanged);

// The worst case: every call is an update of the terminal.
void BM_PageChangedEveryCallUpdates(benchmark::State& state) {
  DevNullTerminal terminal(TerminalPresenter::minimumInterval);
  TerminalPresenter presenter(terminal, {true, true});
  VideoPage page = mainWindow();
  presenter.syncPage(page);
  std::size_t line = 0;
  for (auto _ : state) {
    writeMessageLine(page, line++);
    presenter.pageChanged(page);
  }
}
BENCHMARK(BM_PageChangedEveryCallUpdates);

// A yardstick for the headless work of one quote line: its output lines appended
// with one write(2) each (to /dev/null, the cheapest a file can be).
void BM_HeadlessLineAppendsYardstick(benchmark::State& state) {
  const int fd = ::open("/dev/null", O_WRONLY);
  const std::string line = "\"XYZ\",50.125,03/15/94,51.25,49.875,123400\r\n";
  for (auto _ : state) {
    for (int output = 0; output < 4; ++output) {
      benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
    }
  }
  ::close(fd);
}
BENCHMARK(BM_HeadlessLineAppendsYardstick);

}  // namespace
}  // namespace tkrx
