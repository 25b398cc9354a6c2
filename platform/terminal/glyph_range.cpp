#include "platform/terminal/glyph_range.h"

#include <algorithm>
#include <array>

namespace tkrx {
namespace {

struct TermGlyphs {
  std::string_view name;
  GlyphRange range;
};

// Terminals, by the base of their TERM name, that draw less than a UTF-8 locale promises.
constexpr std::array<TermGlyphs, 8> narrowTerminals = {{
    {"vt52", GlyphRange::ascii},
    {"vt100", GlyphRange::ascii},
    {"vt102", GlyphRange::ascii},
    {"vt220", GlyphRange::ascii},
    {"vt320", GlyphRange::ascii},
    {"vt420", GlyphRange::ascii},
    {"vt520", GlyphRange::ascii},
    {"linux", GlyphRange::blocks},
}};

}  // namespace

GlyphRange glyphRange(std::string_view term, bool utf8) {
  if (!utf8) {
    return GlyphRange::ascii;
  }
  const std::string_view base = term.substr(0, term.find('-'));
  const auto found = std::ranges::find(narrowTerminals, base, &TermGlyphs::name);
  return found == narrowTerminals.end() ? GlyphRange::braille : found->range;
}

}  // namespace tkrx
