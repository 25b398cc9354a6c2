#pragma once

#include <string>
#include <vector>

#include "chart/chart_series.h"
#include "platform/terminal/glyph_range.h"

namespace tkrx {

// What a chart as text is drawn for: its size in character cells, the glyphs the terminal can
// draw, and its colours (none on a file or a pipe, or with NO_COLOR; eight colours show the
// bright ones in bold).
struct TextChartFrame {
  int width = 80;
  int height = 20;
  GlyphRange glyphs = GlyphRange::ascii;
  bool colour = false;
  bool brightAsBold = false;
};

// The chart of the series (each settled) as lines that each end in "\n": the legend, the plot
// with its price labels, the date axis and its labels. No line is wider than the frame when
// the frame takes the labels and ten columns of plot.
std::string drawTextChart(const std::vector<ChartSeries>& series, const TextChartFrame& frame);

// A ticker as the chart writes it: what is no printable ASCII drawn as code page 437 shows it
// (in ASCII its stand-in), so that every byte takes one column.
std::string shownTicker(const std::string& ticker, GlyphRange glyphs);

}  // namespace tkrx
