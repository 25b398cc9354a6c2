// Writes a made-up CIM stock quote report to standard output: the heading lines, then the
// asked number of quote lines in both layouts, timed and dated, some tickers with an inner
// blank, and now and then a line that is not a quote. The same seed gives the same bytes.
//
//   tkrx_quote_report QUOTE_LINES [SEED]
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "seeded_random.h"

namespace {

constexpr std::array<std::string_view, 3> headingLines = {
    "                     CompuServe Information Manager - Stock Quotes",
    " Ticker   Volume     High       Low      Last     Change    Update",
    "",
};

constexpr std::array<std::string_view, 4> otherLines = {
    "",
    " N/A      Ticker not found: QQQQ",
    " Quotes are delayed at least 15 minutes.",
    " Ticker   Volume     High       Low      Last     Change    Update",
};

// Layout A: points in columns 23, 33 and 43, update in 63-67.
// Layout B: every number a column further left, update in 58-62.
struct Layout {
  int tickerWidth;
  int maxVolumeDigits;
  std::string_view beforeUpdate;
};
constexpr Layout layoutA{7, 8, "      "};
constexpr Layout layoutB{6, 7, "  "};

std::string tickerOf(SeededRandom& random, int width) {
  std::string ticker;
  const int letters = 1 + random.below(width == 7 ? 5 : 4);
  for (int i = 0; i < letters; ++i) {
    ticker += static_cast<char>('A' + random.below(26));
  }
  // A class of shares after a blank, as in BRK A.
  if (random.chance(4) && letters <= 4) {
    ticker += ' ';
    ticker += static_cast<char>('A' + random.below(3));
  }
  return ticker;
}

// A price in thousandths, mostly in eighths as the exchanges quoted them.
int priceOf(SeededRandom& random) {
  const int whole =
      random.chance(10) ? random.below(2) : random.below(random.chance(5) ? 2000 : 150);
  const int thousandths = random.chance(80) ? 125 * random.below(8) : random.below(1000);
  return whole * 1000 + thousandths;
}

void appendField(std::string& line, std::string_view text, int width) {
  if (static_cast<int>(text.size()) < width) {
    line.append(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  line += text;
}

std::string priceText(int thousandths, bool signedChange) {
  char text[16];
  const char* sign = signedChange ? (thousandths > 0 ? "+" : thousandths < 0 ? "-" : " ") : "";
  const int magnitude = std::abs(thousandths);
  std::snprintf(text, sizeof text, "%s%d.%03d", sign, magnitude / 1000, magnitude % 1000);
  return text;
}

std::string updateOf(SeededRandom& random) {
  char text[32];
  if (random.chance(30)) {
    std::snprintf(text, sizeof text, "%d/%02d", 1 + random.below(12), 1 + random.below(28));
  } else {
    std::snprintf(text, sizeof text, "%d:%02d", 9 + random.below(8), random.below(60));
  }
  return text;
}

std::string quoteLine(SeededRandom& random) {
  const Layout& layout = random.chance(50) ? layoutA : layoutB;
  std::string line = " ";
  const std::string ticker = tickerOf(random, layout.tickerWidth);
  line += ticker;
  line.append(static_cast<std::size_t>(layout.tickerWidth) - ticker.size(), ' ');
  int volume = random.below(10);
  for (int digits = 1 + random.below(layout.maxVolumeDigits); digits > 1; --digits) {
    volume = volume * 10 + random.below(10);
  }
  appendField(line, std::to_string(volume), 8);
  const int low = priceOf(random);
  const int high = low + (random.chance(20) ? 0 : 125 * random.below(16));
  const int last = low + (high > low ? random.below(high - low + 1) : 0);
  for (const int price : {high, low, last}) {
    line += "  ";
    appendField(line, priceText(price, false), 8);
  }
  line += "  ";
  appendField(line, priceText(125 * (random.below(17) - 8), true), 8);
  line += layout.beforeUpdate;
  appendField(line, updateOf(random), 5);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: tkrx_quote_report QUOTE_LINES [SEED]\n", stderr);
    return 2;
  }
  const long quotes = std::strtol(argv[1], nullptr, 10);
  SeededRandom random(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1994);
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  for (std::string_view line : headingLines) {
    std::printf("%.*s\r\n", static_cast<int>(line.size()), line.data());
  }
  for (long written = 0; written < quotes; ++written) {
    if (random.chance(3)) {
      const std::string_view other = otherLines[static_cast<std::size_t>(random.below(4))];
      std::printf("%.*s\r\n", static_cast<int>(other.size()), other.data());
    }
    const std::string line = quoteLine(random);
    std::printf("%s\r\n", line.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
