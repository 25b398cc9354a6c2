#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "values/short_decimal.h"

namespace tkrx {
namespace {

constexpr int significantDigits = 14;
constexpr int highestPlainExponent = 15;
// Below this, a decimal's scaled digits are themselves the 14-digit rounding of its binary64
// value: that value lies within a relative 2^-53 of the stored decimal, far inside half a unit
// of the 14th digit, so a correctly rounded conversion gives the stored digits back.
constexpr std::int64_t exactDigitsLimit = 100'000'000'000'000;
constexpr std::size_t readLength = 32;
// Digits that an int64 always holds.
constexpr int scaledDigitsLimit = 18;
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

char* copyText(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

// How many of the digits are left without the zeros at their end.
int withoutTrailingZeros(const char* digits, int count) {
  while (count > 0 && digits[count - 1] == '0') {
    --count;
  }
  return count;
}

// D1, the other digits after a point when any remain, and the exponent of ten with a sign and
// at least two digits.
char* writeExponentForm(char* out, const char* digits, int count, int exponent) {
  *out++ = digits[0];
  const int rest = withoutTrailingZeros(digits + 1, count - 1);
  if (rest > 0) {
    *out++ = '.';
    out = std::copy_n(digits + 1, rest, out);
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) {
    *out++ = '0';
  }
  return std::to_chars(out, out + 3, magnitude).ptr;
}

// The digits with the point placed by e, trailing fraction zeros and a bare point dropped.
char* writePlainForm(char* out, const char* digits, int count, int e) {
  if (e <= 0) {
    out = copyText(out, "0.");
    out = std::fill_n(out, -e, '0');
    return std::copy_n(digits, withoutTrailingZeros(digits, count), out);
  }
  if (e >= count) {
    out = std::copy_n(digits, count, out);
    return std::fill_n(out, e - count, '0');
  }
  out = std::copy_n(digits, e, out);
  const int fraction = withoutTrailingZeros(digits + e, count - e);
  if (fraction > 0) {
    *out++ = '.';
    out = std::copy_n(digits + e, fraction, out);
  }
  return out;
}

// The value 0.D1D2...Dcount times 10^e, D1 not zero.
char* writeDigits(char* out, const char* digits, int count, int e, bool negative) {
  if (negative) {
    *out++ = '-';
  }
  if (e < lowestPlainExponent || e > highestPlainExponent) {
    return writeExponentForm(out, digits, count, e - 1);
  }
  return writePlainForm(out, digits, count, e);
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

// A text in the common short form read word-wise into the decimal, or turned away as
// readScaledDecimal turns it away; any other form is left to the plain twin.
enum class ShortForm { other, turnedAway, read };
ShortForm readShortDecimal(std::string_view text, int fractionDigits, std::int64_t& scaled) {
  ShortDecimal form;
  if (!takeShortDecimal(text, form)) {
    return ShortForm::other;
  }
  if (form.digitsAfterPoint > fractionDigits ||
      form.count - form.digitsAfterPoint + fractionDigits > scaledDigitsLimit) {
    return ShortForm::turnedAway;
  }
  scaled = static_cast<std::int64_t>(eightDigitsValue(form.values)) *
           scaledPowersOfTen[fractionDigits - form.digitsAfterPoint];
  return ShortForm::read;
}

}  // namespace

std::optional<ScaledDecimal> readScaledDecimalPlain(std::string_view text, int fractionDigits) {
  // The blanks around the number are skipped here rather than by trimBlanks: the few bytes of
  // a column are looked at once each.
  const char* at = text.data();
  const char* end = at + std::min(text.size(), readLength);
  while (at != end && *at == ' ') {
    ++at;
  }
  while (end != at && end[-1] == ' ') {
    --end;
  }
  ScaledDecimal decimal;
  if (at != end && (*at == '+' || *at == '-')) {
    decimal.negative = *at == '-';
    ++at;
  }
  // Unsigned, so that too many digits wrap before they are turned away below.
  std::uint64_t scaled = 0;
  const char* const whole = at;
  for (; at != end && isDigit(*at); ++at) {
    scaled = scaled * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  int digits = static_cast<int>(at - whole);
  int digitsAfterPoint = 0;
  if (at != end && *at == '.') {
    const char* const fraction = ++at;
    for (; at != end && isDigit(*at); ++at) {
      scaled = scaled * 10 + static_cast<std::uint64_t>(*at - '0');
    }
    digitsAfterPoint = static_cast<int>(at - fraction);
    digits += digitsAfterPoint;
  }
  if (at != end || digits == 0 || digitsAfterPoint > fractionDigits ||
      digits - digitsAfterPoint + fractionDigits > scaledDigitsLimit) {
    return std::nullopt;
  }
  decimal.scaled =
      static_cast<std::int64_t>(scaled) * scaledPowersOfTen[fractionDigits - digitsAfterPoint];
  return decimal;
}

char* writeIntegerText(char* out, std::int64_t value) {
  return std::to_chars(out, out + numberTextLength, value).ptr;
}

char* writeRealText(char* out, RealNumber value) {
  if (value == 0) {
    return copyText(out, "0");
  }
  if (std::isnan(value)) {
    return copyText(out, "NAN");
  }
  if (std::isinf(value)) {
    return copyText(out, value < 0 ? "-INF" : "INF");
  }
  // Scientific form D.DDDDDDDDDDDDDe[+-]XX, correctly rounded and free of locale.
  char scientific[32];
  const char* end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                  std::chars_format::scientific, significantDigits - 1)
                        .ptr;
  char digits[significantDigits];
  digits[0] = scientific[0];
  std::copy_n(scientific + 2, significantDigits - 1, digits + 1);
  const char* mark = scientific + 1 + significantDigits;
  int exponent = 0;
  std::from_chars(mark + 2, end, exponent);
  if (mark[1] == '-') {
    exponent = -exponent;
  }
  return writeDigits(out, digits, significantDigits, exponent + 1, value < 0);
}

char* writeDecimalText(char* out, const DecimalNumber& value) {
  const std::int64_t scaled = value.digits();
  const int digitsAfterPoint = value.fractionDigits();
  if (scaled == 0 || scaled >= exactDigitsLimit) {
    return writeRealText(out, value.real());
  }
  // Below 10^-4 the exponent form is written from the digits.
  if (digitsAfterPoint > -lowestPlainExponent &&
      scaled < scaledPowersOfTen[digitsAfterPoint + lowestPlainExponent - 1]) {
    char digits[significantDigits];
    const int count =
        static_cast<int>(std::to_chars(digits, digits + significantDigits, scaled).ptr - digits);
    return writeDigits(out, digits, count, count - digitsAfterPoint, value.negative());
  }
  if (value.negative()) {
    *out++ = '-';
  }
  if (scaled < eightDigitsLimit && digitsAfterPoint < 8) {
    return writeEightDigits(out, eightDigitsWord(static_cast<std::uint32_t>(scaled)),
                            digitsAfterPoint);
  }
  // Written from the last digit back, so that no division is by anything but ten: the fraction
  // without its trailing zeros, the point, then the whole part, a 0 when it has no digit.
  auto rest = static_cast<std::uint64_t>(scaled);
  int kept = digitsAfterPoint;
  for (; kept > 0 && rest % 10 == 0; --kept) {
    rest /= 10;
  }
  int restDigits = 1;
  for (std::uint64_t left = rest; left >= 10; left /= 10) {
    ++restDigits;
  }
  const int wholeDigits = std::max(restDigits - kept, 1);
  char* const end = out + wholeDigits + (kept > 0 ? 1 + kept : 0);
  char* at = end;
  for (int k = 0; k < kept; ++k, rest /= 10) {
    *--at = static_cast<char>('0' + rest % 10);
  }
  if (kept > 0) {
    *--at = '.';
  }
  for (; at != out; rest /= 10) {
    *--at = static_cast<char>('0' + rest % 10);
  }
  return end;
}

std::optional<ScaledDecimal> readScaledDecimalWords(std::string_view text, int fractionDigits) {
  if (text.size() <= sizeof(std::uint64_t)) {
    std::int64_t scaled = 0;
    switch (readShortDecimal(text, fractionDigits, scaled)) {
      case ShortForm::read:
        return ScaledDecimal{false, scaled};
      case ShortForm::turnedAway:
        return std::nullopt;
      case ShortForm::other:
        break;
    }
  }
  return readScaledDecimalPlain(text, fractionDigits);
}

std::optional<ScaledDecimal> readScaledDecimal(std::string_view text, int fractionDigits) {
  return readScaledDecimalWords(text, fractionDigits);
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
