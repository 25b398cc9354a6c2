#include "app/price_lines.h"

#include <algorithm>
#include <array>

namespace tkrx {
namespace {

constexpr std::string_view mappedPrefix = "TICKER.";
constexpr std::size_t beancountLongest = 24;
// The words beancount reads as values, not as commodities.
constexpr std::array<std::string_view, 3> beancountWords{"TRUE", "FALSE", "NULL"};

bool isUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isLetter(char c) {
  return isUpperLetter(c) || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isBeancountInner(char c) {
  return isUpperLetter(c) || isDigit(c) ||
         std::string_view("'._-").find(c) != std::string_view::npos;
}

bool beancountTakes(std::string_view name) {
  return name.size() >= 2 && name.size() <= beancountLongest && isUpperLetter(name.front()) &&
         (isUpperLetter(name.back()) || isDigit(name.back())) &&
         std::ranges::all_of(name, isBeancountInner) &&
         std::ranges::find(beancountWords, name) == beancountWords.end();
}

std::string hexOf(std::string_view bytes) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
  }
  return hex;
}

}  // namespace

std::string commodityName(std::string_view ticker, PriceFormat format) {
  if (format == PriceFormat::ledger) {
    if (!ticker.empty() && std::ranges::all_of(ticker, isLetter)) {
      return std::string(ticker);
    }
    // Built in place: GCC 12 wrongly finds an overlapping copy in "\"" + std::string.
    std::string quoted(1, '"');
    quoted += ticker;
    quoted += '"';
    return quoted;
  }
  if (beancountTakes(ticker)) {
    return std::string(ticker);
  }
  return std::string(mappedPrefix) + hexOf(ticker);
}

std::string priceLine(const ShownDate& isoDate, std::string_view ticker, std::string_view price,
                      std::string_view currency, PriceFormat format) {
  const std::string names = commodityName(ticker, format) + " " + std::string(price) + " " +
                            commodityName(currency, format);
  if (format == PriceFormat::ledger) {
    return "P " + std::string(isoDate.view()) + " " + names;
  }
  return std::string(isoDate.view()) + " price " + names;
}

}  // namespace tkrx
