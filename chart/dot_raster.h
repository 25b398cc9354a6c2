#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/glyph_range.h"

namespace tkrx {

// What a dot of the chart shows: a ticker's last price, or its day's range from low to high.
enum class DotKind : std::uint8_t { none, band, line };

// The mark of a ticker's last price in ASCII, one a ticker so that tickers differ without
// colours; the legend shows it too.
char asciiMark(int series);

// A chart's plot as dots, drawn into character cells of the terminal's glyph range: a braille
// cell holds 2 x 4 dots, a block cell (a half block) 1 x 2, an ASCII cell one.
class DotRaster {
 public:
  DotRaster(int columns, int rows, GlyphRange glyphs);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int dotsAcross() const { return columns_ * across_; }
  int dotsDown() const { return rows_ * down_; }

  // A dot outside the raster is left out; a line's dot wins over a band's.
  void plot(int x, int y, DotKind kind, int series);
  // The dots from one point to the other, both included, with no gap between them.
  void drawLine(int x0, int y0, int x1, int y1, int series);
  // A band's dots from one row of dots down to another, both included.
  void drawBar(int x, int yTop, int yBottom, int series);

  // What one character cell shows: its glyph (a blank when no dot is set) and the ticker and
  // kind of its strongest dot (a line's before a band's, a later ticker's before an earlier's).
  struct Cell {
    std::string glyph = " ";
    int series = -1;
    DotKind kind = DotKind::none;
  };
  Cell cell(int column, int row) const;

 private:
  struct Dot {
    DotKind kind = DotKind::none;
    std::uint8_t series = 0;
  };
  std::size_t indexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(dotsAcross()) +
           static_cast<std::size_t>(x);
  }
  std::string glyphOf(unsigned dotBits, const Cell& strongest) const;

  int columns_;
  int rows_;
  GlyphRange glyphs_;
  int across_;
  int down_;
  std::vector<Dot> dots_;
};

}  // namespace tkrx
