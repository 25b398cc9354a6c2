#pragma once

#include <string>

namespace tkrx {

// A price as short as it reads back the same: 50.125 as "50.125", 12 as "12".
std::string shortestNumber(double value);

// A value with the decimals given, "-0" written "0".
std::string fixedNumber(double value, int decimals);

// A change with its sign, "+2.375", "-1", "0".
std::string signedNumber(double value, int decimals);

}  // namespace tkrx
