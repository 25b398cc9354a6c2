/*
 * Writes doubles as text through std::to_chars, which no locale affects; signedNumber builds on
 * fixedNumber and so shares its rounding and its zero without a minus.
 */
#include "chart/chart_numbers.h"

#include <array>
#include <charconv>

namespace tkrx {

std::string shortestNumber(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string fixedNumber(double value, int decimals) {
  std::array<char, 48> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, decimals);
  std::string written(text.data(), result.ptr);
  // At one decimal -0.04 comes out as "-0.0", which holds no digit but 0, and becomes "0.0".
  if (written.starts_with('-') && written.find_first_not_of("-0.") == std::string::npos) {
    written.erase(0, 1);
  }
  return written;
}

std::string signedNumber(double value, int decimals) {
  std::string written = fixedNumber(value, decimals);
  // Judges the rounded text, not the value: 0.04 at one decimal is "0.0" and gets no plus.
  if (written.find_first_not_of("0.") != std::string::npos && !written.starts_with('-')) {
    written.insert(0, 1, '+');
  }
  return written;
}

}  // namespace tkrx
