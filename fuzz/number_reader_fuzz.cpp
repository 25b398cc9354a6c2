// The number reader over any text, checked against the reading rules spelled out again below,
// and what the program does with its result: store it into the price and volume kinds and
// write it out.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "values/conversions.h"
#include "values/fixed_text.h"

namespace {

constexpr std::size_t readLength = 32;
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  while (at < text.size() && tkrx::isDigit(text[at])) {
    ++at;
  }
  return at;
}

// The value of the text by the rules, 0 for a text that is not a number.
double expectedValue(std::string_view text) {
  text = text.substr(0, readLength);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return 0;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::size_t at = std::min(text.find_first_not_of(whiteSpace), text.size());
  const std::size_t number = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
  }
  const std::size_t integer = at;
  at = digitsFrom(text, at);
  std::size_t digits = at - integer;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = at + 1;
    at = digitsFrom(text, fraction);
    digits += at - fraction;
  }
  if (digits == 0) {
    return 0;
  }
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      ++at;
    }
    const std::size_t exponent = at;
    at = digitsFrom(text, at);
    if (at == exponent) {
      return 0;
    }
  }
  if (at != text.size()) {
    return 0;
  }
  return std::strtod(std::string(text.substr(number)).c_str(), nullptr);
}

// Below the normal range the two may part: one keeps the subnormal value, one gives 0.
bool sameValue(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b)) ||
         (std::fabs(a) < DBL_MIN && std::fabs(b) < DBL_MIN);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RealNumber value = realOf(TextValue(text));
  if (!sameValue(value, expectedValue(text))) {
    std::abort();
  }
  if (!sameValue(realOf(FixedText(8, text)), expectedValue(FixedText(8, text).view()))) {
    std::abort();
  }
  textOf(value);
  DecimalNumber price{6, 3};
  storeValue(price, TextValue(text));
  DecimalNumber volume{9, 0};
  storeValue(volume, TextValue(text));
  // A stored value always fits its kind.
  if (price.digits() < 0 || price.digits() > 999'999'999 || volume.digits() < 0 ||
      volume.digits() > 999'999'999) {
    std::abort();
  }
  // A number that is written out reads back as the same number.
  if (realOf(textOf(price)) != price.real() || realOf(textOf(volume)) != volume.real()) {
    std::abort();
  }
  return 0;
}
