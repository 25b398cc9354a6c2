/*
 * Turns lines and bars, given in dots, into the glyphs of character cells. drawLine and drawBar
 * both go through plot, which clips to the raster and decides what a dot keeps; cell later folds
 * the dots under one character into a glyph, a kind and a series. The glyph range fixes how many
 * dots a cell holds, so the drawing itself is the same for all three ranges.
 */
#include "chart/dot_raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace tkrx {
namespace {

struct CellShape {
  GlyphRange glyphs;
  int across;
  int down;
};

constexpr std::array<CellShape, 3> cellShapes = {{
    {GlyphRange::ascii, 1, 1},
    {GlyphRange::blocks, 1, 2},
    {GlyphRange::braille, 2, 4},
}};

// The match is dereferenced unchecked, so a new GlyphRange needs its row in cellShapes.
const CellShape& shapeOf(GlyphRange glyphs) {
  return *std::ranges::find(cellShapes, glyphs, &CellShape::glyphs);
}

// The bit of each dot of a braille cell, by row and then column: dots 1-2-3-7 down the left
// and 4-5-6-8 down the right.
constexpr std::array<std::array<unsigned, 2>, 4> brailleBits = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};
// A cell's dot bits are added to this code point: dots 1 and 5, 0x01 and 0x10, give 0x2811.
constexpr char32_t brailleBlank = 0x2800;

// Top half, bottom half, both: as a half-block cell's two dot bits say.
constexpr std::array<std::string_view, 4> halfBlocks = {" ", "\u2580", "\u2584", "\u2588"};

// An ASCII cell's band is a bar.
constexpr std::array<char, 6> asciiMarks = {'*', 'o', 'x', '#', '@', '%'};
constexpr char asciiBar = '|';

std::string utf8Of(char32_t point) {
  // Every braille pattern takes three bytes.
  return {static_cast<char>(0xE0 | (point >> 12)), static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
          static_cast<char>(0x80 | (point & 0x3F))};
}

}  // namespace

// Marks repeat after six tickers: series 6 gets '*' again.
char asciiMark(int series) {
  return asciiMarks[static_cast<std::size_t>(series) % asciiMarks.size()];
}

// A raster has at least one cell. The dots are sized from the members set before them, so dots_
// has to stay declared last.
DotRaster::DotRaster(int columns, int rows, GlyphRange glyphs)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      glyphs_(glyphs),
      across_(shapeOf(glyphs).across),
      down_(shapeOf(glyphs).down),
      dots_(static_cast<std::size_t>(dotsAcross()) * static_cast<std::size_t>(dotsDown())) {}

void DotRaster::plot(int x, int y, DotKind kind, int series) {
  if (x < 0 || y < 0 || x >= dotsAcross() || y >= dotsDown()) {
    return;
  }
  Dot& dot = dots_[indexOf(x, y)];
  // Relies on DotKind's order of none, band, line. Between equal kinds the later call wins, so a
  // line drawn later covers an earlier one where they cross.
  if (kind >= dot.kind) {
    dot = {kind, static_cast<std::uint8_t>(series)};
  }
}

void DotRaster::drawLine(int x0, int y0, int x1, int y1, int series) {
  // Bresenham's line: every step moves to a neighbouring dot, so the line has no gaps.
  const int dx = std::abs(x1 - x0);
  // Negative, so that one error term serves both axes: each test below moves one axis, and when
  // both pass the step is diagonal.
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x0, y0, DotKind::line, series);
    // Tested after plotting, so a line from a point to itself still leaves one dot.
    if (x0 == x1 && y0 == y1) {
      return;
    }
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

void DotRaster::drawBar(int x, int yTop, int yBottom, int series) {
  for (int y = std::min(yTop, yBottom); y <= std::max(yTop, yBottom); ++y) {
    plot(x, y, DotKind::band, series);
  }
}

// Column and row must lie within the raster; unlike plot, this does not check them.
DotRaster::Cell DotRaster::cell(int column, int row) const {
  Cell strongest;
  unsigned bits = 0;
  for (int down = 0; down < down_; ++down) {
    for (int across = 0; across < across_; ++across) {
      const Dot& dot = dots_[indexOf(column * across_ + across, row * down_ + down)];
      if (dot.kind == DotKind::none) {
        continue;
      }
      // In a half-block cell the top dot is bit 1 and the bottom dot bit 2, which makes the sum an
      // index into halfBlocks. An ASCII cell has the one dot.
      bits |= glyphs_ == GlyphRange::braille
                  ? brailleBits[static_cast<std::size_t>(down)][static_cast<std::size_t>(across)]
                  : 1U << down;
      if (dot.kind > strongest.kind ||
          (dot.kind == strongest.kind && dot.series > strongest.series)) {
        strongest.kind = dot.kind;
        strongest.series = dot.series;
      }
    }
  }
  if (bits != 0) {
    strongest.glyph = glyphOf(bits, strongest);
  }
  return strongest;
}

std::string DotRaster::glyphOf(unsigned dotBits, const Cell& strongest) const {
  switch (glyphs_) {
    case GlyphRange::braille:
      return utf8Of(brailleBlank + dotBits);
    case GlyphRange::blocks:
      return std::string(halfBlocks[dotBits]);
    case GlyphRange::ascii:
      break;
  }
  // With one dot to a cell the bits tell nothing more, so the kind picks between the bar and the
  // ticker's mark.
  if (strongest.kind == DotKind::band) {
    return std::string(1, asciiBar);
  }
  return std::string(1, asciiMark(strongest.series));
}

}  // namespace tkrx
