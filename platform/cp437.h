#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tkrx {

// The picture of a code page 437 character in UTF-8. 0x00 shows as a blank.
std::string_view cp437Utf8(std::uint8_t character);

// An ASCII stand-in for a code page 437 character, for terminals whose locale is
// not UTF-8: box lines as + - |, shades and blocks as #, letters without accents.
char cp437Ascii(std::uint8_t character);

// The code page 437 character that shows a Unicode code point, if there is one.
// ASCII code points are left to the caller; 0x00 is never the answer.
std::optional<std::uint8_t> cp437FromUnicode(char32_t codePoint);

}  // namespace tkrx
