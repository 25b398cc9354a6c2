#pragma once

#include <string_view>

namespace tkrx {

// The characters a terminal can draw beyond ASCII: none, code page 437's blocks (the Linux
// console's font), or all of Unicode's braille as well.
enum class GlyphRange { ascii, blocks, braille };

// What a terminal of that TERM draws under a locale that is UTF-8 or not: a terminal that
// knows no Unicode (a VT100) draws ASCII whatever the locale says.
GlyphRange glyphRange(std::string_view term, bool utf8);

}  // namespace tkrx
