#pragma once

#include <string_view>

#include "values/fixed_text.h"

namespace tkrx {

// Puts a line into a record: a TAB becomes blanks up to the next column whose 0-based number
// is a multiple of 8, the rest of a longer line is lost, a shorter one is filled with blanks.
void fillRecord(std::string_view line, FixedText& record);

}  // namespace tkrx
