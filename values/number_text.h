#pragma once

#include <cstdint>
#include <string_view>

#include "values/numbers.h"
#include "values/text_value.h"

namespace tkrx {

// The plain decimal digits of an integer, "-" first when negative.
TextValue integerText(std::int64_t value);

// 14 significant digits in the shortest plain form; the exponent form outside 10^-4..10^15.
TextValue realText(RealNumber value);

// Reads a text as a number: its first 32 characters, blanks trimmed, must be wholly one
// decimal number; anything else reads as 0.
RealNumber readNumber(std::string_view text);

}  // namespace tkrx
