#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace tkrx {

// Unsigned 8-bit integer, 0..255.
struct ByteNumber {
  std::uint8_t value = 0;
  bool operator==(const ByteNumber&) const = default;
};

// Signed 32-bit two's-complement integer.
struct LongNumber {
  std::int32_t value = 0;
  bool operator==(const LongNumber&) const = default;
};

// IEEE 754 binary64: the working form of every non-integer conversion and comparison.
using RealNumber = double;

// The most digits a DecimalNumber holds.
inline constexpr int maxDecimalDigits = 15;

// 10^0 to 10^15 as integers, for a decimal's scaled digits.
inline constexpr std::array<std::int64_t, maxDecimalDigits + 1> scaledPowersOfTen = {
    1,
    10,
    100,
    1000,
    10000,
    100000,
    1000000,
    10000000,
    100000000,
    1000000000,
    10000000000,
    100000000000,
    1000000000000,
    10000000000000,
    100000000000000,
    1000000000000000};

// Exact signed decimal with a fixed count of integer and fraction digits, held as the stored
// digits read as one integer: the value is +-digits() * 10^-fractionDigits().
class DecimalNumber {
 public:
  // Why store() gives a decimal's own digits back: with x the nearest binary64 to a decimal
  // below 10^i with d fraction digits, x + 0.5 x 10^-d lies within about 2^-52 x 10^i of the
  // exact sum, whose every scaled step (x / 10^k, then the fraction times 10^s) stays at least
  // half a unit away from an integer. Subtracting an integer digit is exact, and each fraction
  // step adds an error below 2^-53. For i + d <= 12 all of it, scaled by 10^d, stays below
  // 10^-3, far inside that half unit, so every floor takes the exact digit; storeExact takes
  // kinds of at most this many digits.
  static constexpr int exactKindDigits = 12;

  // Digits beyond 15 in all could not be told apart in binary64, so the counts are clamped
  // to 0..15 integer digits and at most 15 digits in all.
  constexpr DecimalNumber(int integerDigits, int fractionDigits)
      : integerDigits_(std::clamp(integerDigits, 0, maxDecimalDigits)),
        fractionDigits_(std::clamp(fractionDigits, 0, maxDecimalDigits - integerDigits_)) {}

  constexpr int integerDigits() const { return integerDigits_; }
  constexpr int fractionDigits() const { return fractionDigits_; }
  // The stored sign; a negative zero can be stored and still reads as +0.0.
  bool negative() const { return negative_; }
  std::int64_t digits() const { return digits_; }

  // Rounds half away from zero to the fraction digits and drops integer digits beyond the
  // kind's width, digit by digit in binary64. Infinities and NaN store 0.
  void store(RealNumber value);

  // Stores +-scaled x 10^-fractionDigits, given exactly as its digits, as store() stores the
  // nearest binary64 value of that decimal, and returns true. Returns false and stores nothing
  // for a decimal of the kind's width or more, or a kind of more than 12 digits.
  bool storeExact(bool negative, std::int64_t scaled) {
    const int kindDigits = integerDigits_ + fractionDigits_;
    if (kindDigits > exactKindDigits || scaled < 0 || scaled >= scaledPowersOfTen[kindDigits]) {
      return false;
    }
    // Below half a unit and -0.0 both store a positive zero.
    negative_ = negative && scaled != 0;
    digits_ = scaled;
    return true;
  }

  // The binary64 value nearest to the stored decimal.
  RealNumber real() const;

 private:
  int integerDigits_;
  int fractionDigits_;
  bool negative_ = false;
  std::int64_t digits_ = 0;
};

}  // namespace tkrx
