#pragma once

#include <string>

namespace tkrx {

// A TKRX.INI to start from, as tkrx --init writes it: every key on a line of its own after a
// comment that says what it does and what it is when left out, with the example's file names
// and the other values at their defaults. Lines end in CR LF, as every DOS text file's.
std::string starterSettings();

}  // namespace tkrx
