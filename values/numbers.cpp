#include "values/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tkrx {
namespace {

constexpr std::array<double, maxDecimalDigits + 1> powersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The nearest binary64 values to 10^-s.
constexpr std::array<double, maxDecimalDigits + 1> negativePowersOfTen = {
    1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
    1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

}  // namespace

void DecimalNumber::store(RealNumber value) {
  negative_ = false;
  digits_ = 0;
  if (!std::isfinite(value)) {
    return;
  }
  const bool negative = value < 0;
  double x = std::fabs(value);
  const double unit = negativePowersOfTen[fractionDigits_];
  x = x + 0.5 * unit;
  // Below half a unit: a positive zero, never a negative one.
  if (unit > x) {
    return;
  }
  x = std::fmod(x, powersOfTen[integerDigits_]);
  for (int k = integerDigits_ - 1; k >= 0; --k) {
    const double digit = std::floor(x / powersOfTen[k]);
    x = std::max(x - digit * powersOfTen[k], 0.0);
    digits_ = digits_ * 10 + static_cast<std::int64_t>(digit);
  }
  // The product can round up to a digit of 10 (0.099499999999999991 gives the fraction
  // digits 0, 10, 0); adding it into the scaled digits carries it, as the read-back's
  // weighted sum does.
  for (int s = 1; s <= fractionDigits_; ++s) {
    const double digit = std::floor(x * powersOfTen[s]);
    x = std::max(x - digit / powersOfTen[s], 0.0);
    digits_ = digits_ * 10 + static_cast<std::int64_t>(digit);
  }
  negative_ = negative;
}

RealNumber DecimalNumber::real() const {
  if (digits_ == 0) {
    return 0.0;
  }
  // Both operands are exact in binary64, so the one rounding of the division gives the
  // nearest value.
  const double magnitude = static_cast<double>(digits_) / powersOfTen[fractionDigits_];
  return negative_ ? -magnitude : magnitude;
}

}  // namespace tkrx
