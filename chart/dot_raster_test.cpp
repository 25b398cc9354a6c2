/*
 * Checks the raster through the text it yields: small rasters are drawn on, and rowOf joins a
 * row's glyphs for comparison. Each glyph range has its own dot layout to prove, and the last test
 * covers which dot wins and what is clipped.
 */
#include "chart/dot_raster.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

std::string rowOf(const DotRaster& raster, int row) {
  std::string text;
  for (int column = 0; column < raster.columns(); ++column) {
    text += raster.cell(column, row).glyph;
  }
  return text;
}

TEST(DotRasterTest, BrailleCellsHoldTwoByFourDots) {
  DotRaster raster(2, 1, GlyphRange::braille);
  ASSERT_EQ(raster.dotsAcross(), 4);
  ASSERT_EQ(raster.dotsDown(), 4);
  raster.drawLine(0, 0, 3, 3, 0);
  // Dots 1 and 5 of the left cell, 3 and 8 of the right.
  EXPECT_EQ(rowOf(raster, 0), "\u2811\u2884");
}

TEST(DotRasterTest, ABrailleLineHasNoGaps) {
  DotRaster raster(1, 1, GlyphRange::braille);
  raster.drawLine(0, 3, 1, 0, 0);
  // A steep line fills both columns from bottom to top: dots 7, 3 then 5, 4.
  EXPECT_EQ(rowOf(raster, 0), "\u285c");
}

TEST(DotRasterTest, HalfBlocksHoldOneByTwoDots) {
  DotRaster raster(3, 2, GlyphRange::blocks);
  // Dots 1 and 2 lie in different cells, so this bar shows as a lower half above an upper half.
  raster.drawBar(0, 1, 2, 0);
  raster.drawBar(1, 0, 3, 0);
  raster.plot(2, 0, DotKind::line, 0);
  EXPECT_EQ(rowOf(raster, 0), "\u2584\u2588\u2580");
  EXPECT_EQ(rowOf(raster, 1), "\u2580\u2588 ");
}

TEST(DotRasterTest, AsciiMarksEachTickerAndBarsItsBand) {
  DotRaster raster(4, 3, GlyphRange::ascii);
  raster.drawBar(0, 0, 2, 0);
  // Replaces the middle of the bar just drawn, while the cells above and below stay bars.
  raster.plot(0, 1, DotKind::line, 0);
  // Rises to the right, as dot rows count from the top.
  raster.drawLine(1, 2, 3, 0, 1);
  EXPECT_EQ(rowOf(raster, 0), "|  o");
  EXPECT_EQ(rowOf(raster, 1), "* o ");
  EXPECT_EQ(rowOf(raster, 2), "|o  ");
  EXPECT_EQ(raster.cell(0, 0).kind, DotKind::band);
  EXPECT_EQ(raster.cell(0, 1).kind, DotKind::line);
  EXPECT_EQ(raster.cell(3, 0).series, 1);
}

TEST(DotRasterTest, ALineWinsOverABandAndDotsOutsideAreLeftOut) {
  DotRaster raster(1, 1, GlyphRange::ascii);
  raster.plot(0, 0, DotKind::line, 2);
  // Comes after the line and from a later ticker, yet must lose: kind goes before order.
  raster.plot(0, 0, DotKind::band, 3);
  raster.plot(-1, 0, DotKind::line, 0);
  raster.plot(1, 0, DotKind::line, 0);
  raster.plot(0, 1, DotKind::line, 0);
  EXPECT_EQ(raster.cell(0, 0).series, 2);
  EXPECT_EQ(raster.cell(0, 0).glyph, std::string(1, asciiMark(2)));
}

}  // namespace
}  // namespace tkrx
