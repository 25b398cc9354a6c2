#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "values/word_bytes.h"

namespace tkrx {

// Decimal texts of up to eight bytes, read and written a word (eight bytes) at a time. All of
// it is inline: each piece is a few operations on one word.

// A text in the common form: blanks, then digits with at most one point, then blanks.
struct ShortDecimal {
  // The digit values, the last in the highest byte and zeros before the first.
  std::uint64_t values = 0;
  // The digits in all, and those after the point.
  int count = 0;
  int digitsAfterPoint = 0;
};

// Takes a text of at most eight bytes apart; false for a text of any other form.
inline bool takeShortDecimal(std::string_view text, ShortDecimal& form) {
  // Blanks after the text change nothing: they are trimmed.
  std::uint64_t word = eachByte(' ');
  if (text.size() == sizeof word) {
    word = loadWord(text.data());
  } else {
    std::memcpy(&word, text.data(), std::min(text.size(), sizeof word));
  }
  const std::uint64_t digits = digitBytes(word);
  const std::uint64_t point = zeroBytes(word ^ eachByte('.'));
  const std::uint64_t body = ~zeroBytes(word ^ eachByte(' ')) & eachByte(0x80);
  if (text.size() > sizeof word || digits == 0 || (digits | point) != body ||
      (point & (point - 1)) != 0) {
    return false;
  }
  // The body's bytes, moved down to the lowest, must be one run.
  const int lead = std::countr_zero(body) / bitsPerByte;
  const int trail = std::countl_zero(body) / bitsPerByte;
  const std::uint64_t run = ((body >> 7) * 0xFF) >> (bitsPerByte * lead);
  if ((run & (run + 1)) != 0) {
    return false;
  }
  const std::uint64_t digitMask = (digits >> 7) * 0xFF;
  std::uint64_t values = (word & digitMask) - (eachByte('0') & digitMask);
  form.count = bytesPerWord - lead - trail;
  form.digitsAfterPoint = 0;
  if (point != 0) {
    // The digits before the point move up into its place.
    const int at = std::countr_zero(point) / bitsPerByte;
    const std::uint64_t before = (1ULL << (bitsPerByte * at)) - 1;
    values = ((values & before) << bitsPerByte) | (values & ~before);
    form.digitsAfterPoint = bytesPerWord - trail - at - 1;
    --form.count;
  }
  // The last digit into the last byte; the blanks after it fall out.
  form.values = values << (bitsPerByte * trail);
  return true;
}

// The digits of a short decimal without the zeros before the first that is not 0.
inline int valueDigits(const ShortDecimal& form) {
  const std::uint64_t nonZero = ~zeroBytes(form.values) & eachByte(0x80);
  return bytesPerWord - std::countr_zero(nonZero) / bitsPerByte;
}

// Eight digit values, the first in the lowest byte, as one number.
inline std::uint64_t eightDigitsValue(std::uint64_t values) {
  values = (values * (10 * 256 + 1)) >> 8;
  values = ((values & 0x00FF00FF00FF00FFULL) * (100 * 65536 + 1)) >> 16;
  return ((values & 0x0000FFFF0000FFFFULL) * (10000ULL * (1ULL << 32) + 1)) >> 32;
}

// The values that have at most eight digits lie below this.
inline constexpr std::int64_t eightDigitsLimit = 100'000'000;

// The eight digits of a value below 10^8 as characters, the first in the lowest byte.
inline std::uint64_t eightDigitsWord(std::uint32_t value) {
  // Split in halves, the halves in halves, then into digits, each step one multiplication for
  // every part at once: x * 5243 >> 19 is x / 100 for every x below 10^4, x * 103 >> 10 is
  // x / 10 below 100.
  const std::uint64_t fours = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
  const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007FULL;
  const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000FULL;
  return (tens | ((twos - tens * 10) << 8)) + eachByte('0');
}
// The same for the value of a short decimal's digits times 10^moved, when that is below 10^8;
// 0 otherwise.
inline std::uint64_t movedDigitsWord(const ShortDecimal& form, int moved) {
  // Moving the digits up drops as many of the first ones, which must be the zeros before them.
  if (moved < 0 || moved >= bytesPerWord ||
      (form.values & ((1ULL << (bitsPerByte * moved)) - 1)) != 0) {
    return 0;
  }
  return (form.values >> (bitsPerByte * moved)) | eachByte('0');
}

// The plain text of eight digit characters (a word as eightDigitsWord gives it) read with the
// last `digitsAfterPoint` of them, fewer than eight, after the point: the whole part from its first
// digit that is not 0 (or its last digit), then the point and the fraction up to its last digit
// that is not 0. Writes two words at out.
inline char* writeEightDigits(char* out, std::uint64_t digits, int digitsAfterPoint) {
  const std::uint64_t nonZero = ~zeroBytes(digits ^ eachByte('0')) & eachByte(0x80);
  const int wholeEnd = bytesPerWord - digitsAfterPoint;
  const int wholeStart =
      std::min(std::countr_zero(nonZero | (1ULL << 63)) / bitsPerByte, wholeEnd - 1);
  const int kept = std::max(digitsAfterPoint - std::countl_zero(nonZero) / bitsPerByte, 0);
  const std::uint64_t whole = digits >> (bitsPerByte * wholeStart);
  storeWord(out, whole);
  out += wholeEnd - wholeStart;
  if (kept == 0) {
    return out;
  }
  *out++ = '.';
  const std::uint64_t fraction = digits >> (bitsPerByte * wholeEnd);
  storeWord(out, fraction);
  return out + kept;
}

}  // namespace tkrx
