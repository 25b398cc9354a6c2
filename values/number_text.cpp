#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tkrx {
namespace {

constexpr int significantDigits = 14;
constexpr std::size_t readLength = 32;
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

void dropTrailingFractionZeros(std::string& text) {
  if (text.find('.') == std::string::npos) {
    return;
  }
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
}

std::string exponentForm(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  const std::string rest = digits.substr(1, digits.find_last_not_of('0'));
  if (!rest.empty()) {
    text += '.' + rest;
  }
  const int magnitude = std::abs(exponent);
  text += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) {
    text += '0';
  }
  return text + std::to_string(magnitude);
}

// e is the exponent of the value as 0.D1D2...D14 times 10^e.
std::string plainForm(const std::string& digits, int e) {
  std::string text;
  if (e <= 0) {
    text = "0." + std::string(static_cast<std::size_t>(-e), '0') + digits;
  } else if (e >= significantDigits) {
    text = digits + std::string(static_cast<std::size_t>(e - significantDigits), '0');
  } else {
    const std::size_t point = static_cast<std::size_t>(e);
    text = digits.substr(0, point) + '.' + digits.substr(point);
  }
  dropTrailingFractionZeros(text);
  return text;
}

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) {
    ++at;
  }
  return at;
}

}  // namespace

TextValue integerText(std::int64_t value) {
  return TextValue(std::to_string(value));
}

TextValue realText(RealNumber value) {
  if (value == 0) {
    return "0";
  }
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  // Scientific form D.DDDDDDDDDDDDDe[+-]XX, correctly rounded and free of locale.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, significantDigits - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t mark = scientific.find('e');
  const std::string digits =
      std::string(1, scientific[0]) + std::string(scientific.substr(2, mark - 2));
  int exponent = 0;
  const std::string_view exponentText = scientific.substr(mark + 2);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  if (scientific[mark + 1] == '-') {
    exponent = -exponent;
  }
  const int e = exponent + 1;
  const std::string sign = value < 0 ? "-" : "";
  if (e < -3 || e > 15) {
    return TextValue(sign + exponentForm(digits, exponent));
  }
  return TextValue(sign + plainForm(digits, e));
}

RealNumber readNumber(std::string_view text) {
  const std::string_view number = trimBlanks(text.substr(0, readLength));
  std::size_t at = number.find_first_not_of(whiteSpace);
  if (at == std::string_view::npos) {
    return 0;
  }
  const bool negative = number[at] == '-';
  if (number[at] == '+' || number[at] == '-') {
    ++at;
  }
  const std::size_t mantissa = at;
  at = skipDigits(number, at);
  std::size_t digitCount = at - mantissa;
  if (at < number.size() && number[at] == '.') {
    const std::size_t fraction = at + 1;
    at = skipDigits(number, fraction);
    digitCount += at - fraction;
  }
  if (digitCount == 0) {
    return 0;
  }
  bool negativeExponent = false;
  if (at < number.size() && (number[at] == 'E' || number[at] == 'e')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
      negativeExponent = number[at] == '-';
      ++at;
    }
    const std::size_t exponent = at;
    at = skipDigits(number, at);
    if (at == exponent) {
      return 0;
    }
  }
  if (at != number.size()) {
    return 0;
  }
  double magnitude = 0;
  const auto read = std::from_chars(number.data() + mantissa, number.data() + number.size(),
                                    magnitude, std::chars_format::general);
  // With at most 32 characters only the exponent can leave binary64's range.
  if (read.ec == std::errc::result_out_of_range) {
    magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace tkrx
