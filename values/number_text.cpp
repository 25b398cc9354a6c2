#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tkrx {
namespace {

constexpr int significantDigits = 14;
// The plain form is written for 0.D1D2...D14 times 10^e with e in this range.
constexpr int lowestPlainExponent = -3;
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

// Word-wise, eight bytes at once: every byte of a word the given one.
static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
constexpr std::uint64_t eachByte(std::uint8_t byte) {
  return 0x0101010101010101ULL * byte;
}

// 0x80 in each byte of the word that is 0, nothing in the others.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
  const std::uint64_t low7 = eachByte(0x7F);
  return ~(((word & low7) + low7) | word | low7);
}

// 0x80 in each byte that is a digit: its high half is 3 and its low half plus 6 stays below 16.
constexpr std::uint64_t digitBytes(std::uint64_t word) {
  const std::uint64_t highIsThree = zeroBytes((word & eachByte(0xF0)) ^ eachByte(0x30));
  const std::uint64_t lowUpToNine = ~(((word & eachByte(0x0F)) + eachByte(0x06)) << 3);
  return highIsThree & lowUpToNine & eachByte(0x80);
}

// The eight digit values of a word, the first in its lowest byte, as one number.
constexpr std::uint64_t eightDigitsValue(std::uint64_t values) {
  values = (values * (10 * 256 + 1)) >> 8;
  values = ((values & 0x00FF00FF00FF00FFULL) * (100 * 65536 + 1)) >> 16;
  return ((values & 0x0000FFFF0000FFFFULL) * (10000ULL * (1ULL << 32) + 1)) >> 32;
}

// A text of at most eight bytes that is blanks, then digits with at most one point, then
// blanks: the common form, read word-wise into the decimal, or turned away as readScaledDecimal
// turns it away. Any other form is left to the byte-wise reading.
enum class ShortForm { other, turnedAway, read };
ShortForm readShortDecimal(std::string_view text, int fractionDigits, std::int64_t& scaled) {
  // Blanks after the text change nothing: they are trimmed.
  std::uint64_t word = eachByte(' ');
  if (text.size() == sizeof word) {
    std::memcpy(&word, text.data(), sizeof word);
  } else {
    std::memcpy(&word, text.data(), text.size());
  }
  const std::uint64_t digits = digitBytes(word);
  const std::uint64_t point = zeroBytes(word ^ eachByte('.'));
  const std::uint64_t body = ~zeroBytes(word ^ eachByte(' ')) & eachByte(0x80);
  if (digits == 0 || (digits | point) != body || (point & (point - 1)) != 0) {
    return ShortForm::other;
  }
  // The body's bytes, moved down to the lowest, must be one run.
  const int lead = std::countr_zero(body) / 8;
  const int trail = std::countl_zero(body) / 8;
  const std::uint64_t run = ((body >> 7) * 0xFF) >> (8 * lead);
  if ((run & (run + 1)) != 0) {
    return ShortForm::other;
  }
  const std::uint64_t digitMask = (digits >> 7) * 0xFF;
  std::uint64_t values = (word & digitMask) - (eachByte('0') & digitMask);
  int count = 8 - lead - trail;
  int shown = 0;
  if (point != 0) {
    // The digits before the point move up into its place.
    const int at = std::countr_zero(point) / 8;
    const std::uint64_t before = (1ULL << (8 * at)) - 1;
    values = ((values & before) << 8) | (values & ~before);
    shown = 8 - trail - at - 1;
    --count;
  }
  if (shown > fractionDigits || count - shown + fractionDigits > scaledDigitsLimit) {
    return ShortForm::turnedAway;
  }
  // The last digit into the last byte; the blanks after it fall out.
  values <<= 8 * trail;
  scaled = static_cast<std::int64_t>(eightDigitsValue(values)) *
           scaledPowersOfTen[fractionDigits - shown];
  return ShortForm::read;
}

constexpr std::int64_t eightDigitsLimit = 100'000'000;

// The eight decimal digits of a value below 10^8 as a word of their characters, the first in
// its lowest byte: split in halves, the halves in halves, then into digits, each step one
// multiplication for every part at once.
std::uint64_t eightDigitsWord(std::uint32_t value) {
  const std::uint64_t fours = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
  // x * 5243 >> 19 is x / 100 for every x below 10^4, x * 103 >> 10 is x / 10 below 100.
  const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007FULL;
  const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000FULL;
  return (tens | ((twos - tens * 10) << 8)) + eachByte('0');
}

// The plain text of a decimal below 10^8 with fewer than eight fraction digits, word-wise: the
// whole part from its first digit that is not 0 (or its last digit), then the point and the
// fraction up to its last digit that is not 0. Writes two words at out.
char* writeEightDigits(char* out, std::uint32_t scaled, int shown) {
  const std::uint64_t digits = eightDigitsWord(scaled);
  const std::uint64_t nonZero = ~zeroBytes(digits ^ eachByte('0')) & eachByte(0x80);
  const int wholeEnd = 8 - shown;
  const int wholeStart = std::min(std::countr_zero(nonZero | (1ULL << 63)) / 8, wholeEnd - 1);
  const int kept = std::max(shown - std::countl_zero(nonZero) / 8, 0);
  const std::uint64_t whole = digits >> (8 * wholeStart);
  std::memcpy(out, &whole, sizeof whole);
  out += wholeEnd - wholeStart;
  if (kept == 0) {
    return out;
  }
  *out++ = '.';
  const std::uint64_t fraction = digits >> (8 * wholeEnd);
  std::memcpy(out, &fraction, sizeof fraction);
  return out + kept;
}

}  // namespace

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
  const int shown = value.fractionDigits();
  if (scaled == 0 || scaled >= exactDigitsLimit) {
    return writeRealText(out, value.real());
  }
  // Below 10^-4 the exponent form is written from the digits.
  if (shown > -lowestPlainExponent && scaled < scaledPowersOfTen[shown + lowestPlainExponent - 1]) {
    char digits[significantDigits];
    const int count =
        static_cast<int>(std::to_chars(digits, digits + significantDigits, scaled).ptr - digits);
    return writeDigits(out, digits, count, count - shown, value.negative());
  }
  if (value.negative()) {
    *out++ = '-';
  }
  if (scaled < eightDigitsLimit && shown < 8) {
    return writeEightDigits(out, static_cast<std::uint32_t>(scaled), shown);
  }
  // Written from the last digit back, so that no division is by anything but ten: the fraction
  // without its trailing zeros, the point, then the whole part, a 0 when it has no digit.
  auto rest = static_cast<std::uint64_t>(scaled);
  int kept = shown;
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

std::optional<ScaledDecimal> readScaledDecimal(std::string_view text, int fractionDigits) {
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
  int shown = 0;
  if (at != end && *at == '.') {
    const char* const fraction = ++at;
    for (; at != end && isDigit(*at); ++at) {
      scaled = scaled * 10 + static_cast<std::uint64_t>(*at - '0');
    }
    shown = static_cast<int>(at - fraction);
    digits += shown;
  }
  if (at != end || digits == 0 || shown > fractionDigits ||
      digits - shown + fractionDigits > scaledDigitsLimit) {
    return std::nullopt;
  }
  decimal.scaled = static_cast<std::int64_t>(scaled) * scaledPowersOfTen[fractionDigits - shown];
  return decimal;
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
