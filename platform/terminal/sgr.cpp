/*
 * Turns PC attribute bytes into styles and writes the escape sequence between two styles. A byte
 * passes through colourStyle or monochromeStyle, can lose renditions in styleWithin, and reaches
 * appendSgr, which compares the styles part by part. No state is kept here, so the caller must
 * remember the terminal's current style.
 */
#include "platform/terminal/sgr.h"

#include <array>

namespace tkrx {
namespace {

// PC colour order (blue 1, red 4) to ANSI colour order (red 1, blue 4).
constexpr std::array<int, 8> ansiColour = {0, 4, 2, 6, 1, 5, 3, 7};

struct SgrFlag {
  bool SgrStyle::*part;
  int on;
  int off;
};

constexpr std::array<SgrFlag, 4> sgrFlags = {{
    {&SgrStyle::bold, 1, 22},
    {&SgrStyle::underline, 4, 24},
    {&SgrStyle::blink, 5, 25},
    {&SgrStyle::reverse, 7, 27},
}};

// Takes 0 to 99, since the tens become one character. A last character other than '[' means a
// parameter came before, so the open sequence must already be in out.
void appendParameter(std::string& out, int value) {
  if (out.back() != '[') {
    out += ';';
  }
  if (value >= 10) {
    out += static_cast<char>('0' + value / 10);
  }
  out += static_cast<char>('0' + value % 10);
}

int foregroundParameter(std::uint8_t colour) {
  if (colour == SgrStyle::defaultColour) {
    return 39;
  }
  // Colour 14 gives 90 + ansiColour[6] = 93.
  return (colour < 8 ? 30 : 90) + ansiColour[colour & 0x07];
}

int backgroundParameter(std::uint8_t colour) {
  return colour == SgrStyle::defaultColour ? 49 : 40 + ansiColour[colour & 0x07];
}

}  // namespace

SgrStyle colourStyle(std::uint8_t attribute) {
  SgrStyle style;
  style.foreground = attribute & 0x0F;
  style.background = (attribute >> 4) & 0x07;
  style.blink = (attribute & 0x80) != 0;
  return style;
}

SgrStyle monochromeStyle(std::uint8_t attribute) {
  SgrStyle style;
  const int colours = attribute & 0x77;
  style.bold = (attribute & 0x08) != 0;
  style.blink = (attribute & 0x80) != 0;
  // Bold and blink are masked out: 0x78 is still reverse, while 0x17 is neither reverse nor
  // underline.
  style.reverse = colours == 0x70;
  style.underline = colours == 0x01;
  return style;
}

SgrStyle styleWithin(SgrStyle style, const SgrRenditions& renditions) {
  style.bold = style.bold && renditions.bold;
  style.underline = style.underline && renditions.underline;
  style.blink = style.blink && renditions.blink;
  style.reverse = style.reverse && renditions.reverse;
  return style;
}

bool monochromeInvisible(std::uint8_t attribute) {
  return (attribute & 0x77) == 0;
}

void appendSgr(std::string& out, const SgrStyle* from, const SgrStyle& to) {
  // Must come before the introducer: ESC [ m without parameters is a reset.
  if (from != nullptr && *from == to) {
    return;
  }
  out += "\x1b[";
  const SgrStyle reset;
  if (from == nullptr) {
    out += '0';
    // After the 0 the terminal has the default style, so the comparisons below add what differs
    // from it.
    from = &reset;
  }
  if (to.foreground != from->foreground) {
    appendParameter(out, foregroundParameter(to.foreground));
  }
  if (to.background != from->background) {
    appendParameter(out, backgroundParameter(to.background));
  }
  for (const SgrFlag& flag : sgrFlags) {
    if (to.*flag.part != from->*flag.part) {
      appendParameter(out, to.*flag.part ? flag.on : flag.off);
    }
  }
  out += 'm';
}

}  // namespace tkrx
