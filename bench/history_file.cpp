// Writes a made-up CHISTORY.TXT of about the asked size to standard output: a thousand tickers,
// IBM the first, a line each a day from 2 January 1963 on, as the converter appends them. The
// same seed gives the same bytes.
//
//   tkrx_history_file MEGABYTES [SEED]
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "seeded_random.h"

namespace {

constexpr int tickers = 1000;
constexpr std::array<int, 12> monthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Day {
  int year = 1963;
  int month = 1;
  int day = 2;

  void next() {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int length = monthLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && leap);
    if (++day > length) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
};

// A price in eighths, as the reports give them: 95.875.
void appendPrice(std::string& line, int eighths) {
  static constexpr std::array<const char*, 8> fractions = {"",   ".125", ".25", ".375",
                                                           ".5", ".625", ".75", ".875"};
  line += std::to_string(eighths / 8);
  line += fractions[static_cast<std::size_t>(eighths % 8)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tkrx_history_file MEGABYTES [SEED]\n");
    return 2;
  }
  const std::int64_t wanted = std::atoll(argv[1]) * 1000 * 1000;
  SeededRandom random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1994);
  std::array<int, tickers> prices{};
  for (int& price : prices) {
    price = 80 + random.below(8000);
  }
  std::string block;
  std::int64_t written = 0;
  char date[16];
  for (Day day; written + static_cast<std::int64_t>(block.size()) < wanted; day.next()) {
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", day.month % 100, day.day % 100,
                  day.year % 100);
    for (int ticker = 0;
         ticker < tickers && written + static_cast<std::int64_t>(block.size()) < wanted; ++ticker) {
      int& price = prices[static_cast<std::size_t>(ticker)];
      price = std::max(8, price + random.below(17) - 8);
      block += ticker == 0 ? "\"IBM\"," : "\"T" + std::to_string(ticker) + "\",";
      appendPrice(block, price);
      block += ',';
      block += date;
      block += ',';
      appendPrice(block, price + random.below(16));
      block += ',';
      appendPrice(block, std::max(0, price - random.below(16)));
      block += ',';
      block += std::to_string(1000 + random.below(5000000));
      block += "\r\n";
    }
    if (block.size() >= (1 << 20)) {
      std::fwrite(block.data(), 1, block.size(), stdout);
      written += static_cast<std::int64_t>(block.size());
      block.clear();
    }
  }
  std::fwrite(block.data(), 1, block.size(), stdout);
  return 0;
}
