// The number reader over any text, and what the program does with its result: store it into
// the price and volume kinds and write it out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "values/conversions.h"
#include "values/fixed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tkrx;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RealNumber value = realOf(TextValue(text));
  realOf(FixedText(8, text));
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
  if (std::isfinite(value) && realOf(textOf(price)) != price.real()) {
    std::abort();
  }
  return 0;
}
