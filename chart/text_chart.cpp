/*
 * Draws price series as lines of text: legend, plot panels with price labels, and a date axis.
 * drawTextChart makes a plan, lays out the legend to learn how many lines it takes, and plans
 * again if it takes more than one. Each panel is drawn in dots on a DotRaster, placed by DotPlace,
 * then read back cell by cell into StyledLines that add the colours. All panels share one label
 * width and one column count, so a single date axis under the last of them serves them all.
 */
#include "chart/text_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "chart/chart_palette.h"
#include "chart/chart_plan.h"
#include "chart/date_scale.h"
#include "chart/dot_raster.h"
#include "platform/cp437.h"
#include "platform/terminal/sgr.h"

namespace tkrx {
namespace {

// The lines of the axes: ASCII's, or the box lines that code page 437 has too.
struct AxisGlyphs {
  GlyphRange glyphs;
  std::string_view vertical;
  std::string_view labelled;
  std::string_view corner;
  std::string_view horizontal;
  std::string_view tick;
  std::string_view marker;  // before a ticker in the legend; ASCII uses the ticker's mark
};

// Each glyph here takes one column on the screen, though a box character is three bytes in UTF-8;
// callers therefore count columns and not bytes.
constexpr std::array<AxisGlyphs, 3> axisGlyphs = {{
    {GlyphRange::ascii, "|", "+", "+", "-", "+", ""},
    {GlyphRange::blocks, "\u2502", "\u2524", "\u2514", "\u2500", "\u252c", "\u25a0"},
    {GlyphRange::braille, "\u2502", "\u2524", "\u2514", "\u2500", "\u252c", "\u25a0"},
}};

// The result of the search is used unchecked, so each GlyphRange value needs its row in
// axisGlyphs.
const AxisGlyphs& axisGlyphsOf(GlyphRange glyphs) {
  return *std::ranges::find(axisGlyphs, glyphs, &AxisGlyphs::glyphs);
}

// The least width of the plot; a narrower frame makes the lines wider than it.
constexpr int fewestPlotColumns = 10;
constexpr std::string_view legendGap = "  ";

constexpr char firstPrintable = ' ';
constexpr char lastPrintable = '~';

// One line of the chart, its colours as SGR when the frame has them.
class StyledLine {
 public:
  // Only a reference is kept, so the frame must outlive the line.
  explicit StyledLine(const TextChartFrame& frame) : frame_(frame) {}

  // The caller gives the width on the screen, because the size of text would count UTF-8 bytes and
  // text_ also holds escape sequences.
  void add(std::string_view text, int columns) {
    setStyle(SgrStyle{});
    text_ += text;
    columns_ += columns;
  }
  void addInColour(std::string_view text, int columns, int series, DotKind kind) {
    setStyle(styleOf(series, kind));
    text_ += text;
    columns_ += columns;
  }
  int columns() const { return columns_; }
  // Goes back to the default style before the line break, so that no colour runs on and the next
  // StyledLine can rightly assume the default.
  std::string finish() {
    setStyle(SgrStyle{});
    return text_ + "\n";
  }

 private:
  SgrStyle styleOf(int series, DotKind kind) const {
    const SeriesColours& colours = seriesColours(series);
    SgrStyle style;
    style.foreground = kind == DotKind::band ? colours.band : colours.line;
    // Where bright colours are shown in bold, 8 to 15 become 0 to 7 with bold set: 12 turns into 4
    // and bold.
    if (frame_.brightAsBold && style.foreground >= 8) {
      style.foreground &= 0x07;
      style.bold = true;
    }
    return style;
  }
  void setStyle(const SgrStyle& style) {
    if (frame_.colour) {
      appendSgr(text_, &style_, style);
    }
    // Remembers the style in force at the end of text_, from which the next call to appendSgr
    // starts.
    style_ = style;
  }

  const TextChartFrame& frame_;
  std::string text_;
  int columns_ = 0;
  SgrStyle style_;
};

// Where a day and a value fall on a panel's raster, in dots.
class DotPlace {
 public:
  // Takes its size from this raster, so the dots it gives hold only for a raster of the same size.
  DotPlace(const DayRange& days, const PriceScale& scale, const DotRaster& raster)
      : days_(days), scale_(scale), across_(raster.dotsAcross()), down_(raster.dotsDown()) {}

  int x(int day) const {
    // A single day has no span to divide by and goes to the middle dot, 79 of 160.
    if (days_.last == days_.first) {
      return (across_ - 1) / 2;
    }
    // Scales to across_ - 1, the index of the last dot, so the first day is at 0 and the last day
    // still on the raster. With 160 dots and a span of 30 days, day 15 gives 15 * 159 / 30 = 79.5,
    // rounded to 80.
    return static_cast<int>(std::lround(static_cast<double>(day - days_.first) * (across_ - 1) /
                                        (days_.last - days_.first)));
  }
  int y(double value) const {
    // Dot 0 is the top, where high falls; low falls on down_ - 1. With 40 dots and a scale from 10
    // to 40, the value 20 gives 20 / 30 * 39 = 26. A value outside the scale would give a dot
    // outside the raster, and high must differ from low.
    return static_cast<int>(
        std::lround((scale_.high - value) / (scale_.high - scale_.low) * (down_ - 1)));
  }

 private:
  DayRange days_;
  PriceScale scale_;
  int across_;
  int down_;
};

// The series' index goes along with each bar and line, and comes back in the raster's cells, where
// it picks the colour.
void drawPanel(DotRaster& raster, const ChartPlan& plan, const ChartPanel& panel,
               const std::vector<ChartSeries>& series) {
  const DotPlace place(plan.days, panel.scale, raster);
  // Bands first, so that every line is drawn over them.
  for (const int index : panel.series) {
    for (const ChartPoint& point : series[static_cast<std::size_t>(index)].points) {
      if (point.high && point.low) {
        raster.drawBar(place.x(point.day), place.y(plan.shown(index, *point.high)),
                       place.y(plan.shown(index, *point.low)), index);
      }
    }
  }
  for (const int index : panel.series) {
    const std::vector<ChartPoint>& points = series[static_cast<std::size_t>(index)].points;
    // Needs at least one point in each series of the panel. The first segment runs from the first
    // point to itself, so a series of a single point is still passed to drawLine.
    int lastX = place.x(points.front().day);
    int lastY = place.y(plan.shown(index, points.front().last));
    for (const ChartPoint& point : points) {
      const int x = place.x(point.day);
      const int y = place.y(plan.shown(index, point.last));
      raster.drawLine(lastX, lastY, x, y, index);
      lastX = x;
      lastY = y;
    }
  }
}

// The label of each row that has one; of two labels on one row the first stays.
std::map<int, std::string> rowLabels(const ChartPlan& plan, const ChartPanel& panel,
                                     const DotRaster& raster) {
  const DotPlace place(plan.days, panel.scale, raster);
  // Turns a dot into a text row by whole division: with 4 dots to a row, a label at dot 26 goes to
  // row 6.
  const int dotsPerRow = raster.dotsDown() / raster.rows();
  std::map<int, std::string> labels;
  for (const double value : panel.scale.labels) {
    labels.emplace(place.y(value) / dotsPerRow, priceLabel(value, panel.scale, plan.unit()));
  }
  return labels;
}

// Looks at all panels, so that their plots start in the same column and no label is wider than the
// padding drawTextChart gives it. The size stands for columns, which needs labels of one byte to a
// column.
int widestLabel(const ChartPlan& plan) {
  std::size_t widest = 0;
  for (const ChartPanel& panel : plan.panels) {
    for (const double value : panel.scale.labels) {
      widest = std::max(widest, priceLabel(value, panel.scale, plan.unit()).size());
    }
  }
  return static_cast<int>(widest);
}

// The legend's lines: each entry whole, as many on a line as fit, the note of the scales last.
std::vector<std::string> legendLines(const ChartPlan& plan, const TextChartFrame& frame) {
  const AxisGlyphs& axis = axisGlyphsOf(frame.glyphs);
  std::vector<std::string> lines;
  // StyledLine has a reference member and so cannot be assigned; the optional lets emplace build
  // the next line in its place.
  std::optional<StyledLine> line(std::in_place, frame);
  // Starts a new line when the next piece does not fit on this one.
  auto makeRoom = [&](int columns) {
    const int gap = static_cast<int>(legendGap.size());
    // With a width of 80 and 70 columns used, a piece of 9 would need 70 + 2 + 9 = 81 and starts a
    // new line. A piece wider than the frame still goes whole on a line of its own.
    if (line->columns() > 0 && line->columns() + gap + columns > frame.width) {
      lines.push_back(line->finish());
      line.emplace(frame);
    }
    if (line->columns() > 0) {
      line->add(legendGap, gap);
    }
  };
  for (const LegendEntry& entry : plan.legend) {
    const std::string marker =
        axis.marker.empty() ? std::string(1, asciiMark(entry.series)) : std::string(axis.marker);
    const std::string values = " " + entry.last + " " + entry.change;
    // The byte count serves as the column count because shownTicker makes one column of each byte.
    const int tickerColumns = static_cast<int>(entry.ticker.size());
    // Room is asked for the whole entry before any part is added, which is what keeps it on one
    // line. XYZ 49.5 -0.625 (-1.2%) takes 2 for marker and blank, 3 for the ticker and 20 for the
    // values, 25 in all.
    makeRoom(2 + tickerColumns + static_cast<int>(values.size()));
    line->addInColour(marker, 1, entry.series, DotKind::line);
    line->add(" ", 1);
    line->addInColour(shownTicker(entry.ticker, frame.glyphs), tickerColumns, entry.series,
                      DotKind::line);
    line->add(values, static_cast<int>(values.size()));
  }
  if (!plan.scalingNote.empty()) {
    makeRoom(static_cast<int>(plan.scalingNote.size()));
    line->add(plan.scalingNote, static_cast<int>(plan.scalingNote.size()));
  }
  // Also reached when the legend is empty, so the result has at least one line.
  lines.push_back(line->finish());
  return lines;
}

// Writes a label into a row of text where it and a blank on each side are free; else leaves
// it out.
void placeLabel(std::string& row, int start, std::string_view label) {
  const int end = start + static_cast<int>(label.size());
  // A label that would stick out of the row is left out, not cut.
  if (start < 0 || end > static_cast<int>(row.size())) {
    return;
  }
  // A label of 3 at column 8 needs columns 7 to 11 blank. At either end of the row there is no
  // neighbour to check.
  const int from = std::max(0, start - 1);
  const int to = std::min(static_cast<int>(row.size()), end + 1);
  for (int at = from; at < to; ++at) {
    if (row[static_cast<std::size_t>(at)] != ' ') {
      return;
    }
  }
  row.replace(static_cast<std::size_t>(start), label.size(), label);
}

std::string dateAxis(const ChartPlan& plan, const std::vector<DateTick>& ticks, int labelWidth,
                     int columns, const DotRaster& raster, const TextChartFrame& frame) {
  const AxisGlyphs& axis = axisGlyphsOf(frame.glyphs);
  // Only x is used here, which does not depend on the scale.
  const DotPlace place(plan.days, PriceScale{}, raster);
  const int dotsPerColumn = raster.dotsAcross() / raster.columns();
  // One flag to a column, so ticks that fall in the same column give one glyph and the line keeps
  // its width.
  std::vector<bool> ticked(static_cast<std::size_t>(columns), false);
  for (const DateTick& tick : ticks) {
    ticked[static_cast<std::size_t>(place.x(tick.day) / dotsPerColumn)] = true;
  }
  std::string line(static_cast<std::size_t>(labelWidth), ' ');
  line += axis.corner;
  for (const bool tick : ticked) {
    line += tick ? axis.tick : axis.horizontal;
  }
  return line + "\n";
}

std::string dateLabels(const ChartPlan& plan, const std::vector<DateTick>& ticks, int labelWidth,
                       int columns, const DotRaster& raster) {
  const DotPlace place(plan.days, PriceScale{}, raster);
  const int dotsPerColumn = raster.dotsAcross() / raster.columns();
  // The labels start under the axis's corner, so the first date may begin there.
  std::string row(static_cast<std::size_t>(columns + 1), ' ');
  const std::string first = isoDateText(plan.days.first);
  if (plan.days.first == plan.days.last) {
    const int middle = place.x(plan.days.first) / dotsPerColumn + 1;
    // Centres the date and keeps it inside the row: with the middle at 30, a date of 10 characters
    // starts at 25 and ends at 34.
    placeLabel(row,
               std::clamp(middle - static_cast<int>(first.size()) / 2, 0,
                          static_cast<int>(row.size() - first.size())),
               first);
  } else {
    // Both end dates go in before the ticks, so a month name that would touch one is the label
    // left out. In the narrowest plot, 10 columns, the row has 11 cells: the first date fills 0 to
    // 9, the last would start at 1, and placeLabel drops it.
    placeLabel(row, 0, first);
    const std::string last = isoDateText(plan.days.last);
    placeLabel(row, static_cast<int>(row.size() - last.size()), last);
  }
  for (const DateTick& tick : ticks) {
    // The 1 added skips the cell under the corner. A label of 3 for column 20 starts at 19 and so
    // is centred.
    const int column = place.x(tick.day) / dotsPerColumn + 1;
    placeLabel(row, column - static_cast<int>(tick.label.size()) / 2, tick.label);
  }
  // Cuts the trailing blanks; a row with no label at all becomes empty.
  const std::size_t end = row.find_last_not_of(' ');
  row.erase(end == std::string::npos ? 0 : end + 1);
  return std::string(static_cast<std::size_t>(labelWidth), ' ') + row + "\n";
}

}  // namespace

// Looks at single bytes, as the ticker is in code page 437 and not UTF-8. Where char is signed, a
// byte from 0x80 up is negative and fails the printable test, so the later tests use its unsigned
// value. The SVG chart calls this too.
std::string shownTicker(const std::string& ticker, GlyphRange glyphs) {
  std::string shown;
  for (const char c : ticker) {
    const auto character = static_cast<std::uint8_t>(c);
    if (c >= firstPrintable && c <= lastPrintable) {
      shown += c;
    } else if (character < static_cast<std::uint8_t>(firstPrintable)) {
      // A control byte would move the cursor or end the line.
      shown += '?';
    } else if (glyphs == GlyphRange::ascii) {
      shown += cp437Ascii(character);
    } else {
      shown += cp437Utf8(character);
    }
  }
  return shown;
}

std::string drawTextChart(const std::vector<ChartSeries>& series, const TextChartFrame& frame) {
  // The legend's text comes from the plan, yet its length decides how many rows are left to plan
  // for. This first plan assumes a legend of one line.
  ChartPlan plan = planChart(series, plotRowsOf(frame.height, 1));
  std::vector<std::string> legend = legendLines(plan, frame);
  const int plotRows = plotRowsOf(frame.height, static_cast<int>(legend.size()));
  // The legend wrapped, so the first plan counted on more rows than there are. The legend is made
  // again too, as a new plan may scale differently and carry another note.
  if (legend.size() > 1) {
    plan = planChart(series, plotRows);
    legend = legendLines(plan, frame);
  }
  const int labelWidth = widestLabel(plan);
  // One column goes to the axis: 80 wide with labels of 6 leaves 73. In a narrow frame the least
  // width wins and the lines run past the frame.
  const int columns = std::max(frame.width - labelWidth - 1, fewestPlotColumns);
  const AxisGlyphs& axis = axisGlyphsOf(frame.glyphs);
  if (plan.panels.empty()) {
    return {};
  }

  std::string chart;
  for (const std::string& line : legend) {
    chart += line;
  }
  const std::vector<int> rows = panelRows(plan, plotRows);
  // Keeps a raster for the date axis, which needs its dots across. All have the same number of
  // columns, so the last will do, and the return above ensures there is one.
  std::optional<DotRaster> lastRaster;
  for (std::size_t panel = 0; panel < plan.panels.size(); ++panel) {
    DotRaster raster(columns, rows[panel], frame.glyphs);
    drawPanel(raster, plan, plan.panels[panel], series);
    const std::map<int, std::string> labels = rowLabels(plan, plan.panels[panel], raster);
    for (int row = 0; row < raster.rows(); ++row) {
      StyledLine line(frame);
      const auto label = labels.find(row);
      const std::string text = label == labels.end() ? std::string() : label->second;
      // Right-aligns the label. The subtraction is unsigned and stays at zero or above only
      // because widestLabel measured the same labels of this plan.
      line.add(std::string(static_cast<std::size_t>(labelWidth) - text.size(), ' ') + text,
               labelWidth);
      line.add(label == labels.end() ? axis.vertical : axis.labelled, 1);
      for (int column = 0; column < raster.columns(); ++column) {
        const DotRaster::Cell cell = raster.cell(column, row);
        // An empty cell belongs to no series, so it takes the default style.
        if (cell.kind == DotKind::none) {
          line.add(cell.glyph, 1);
        } else {
          line.addInColour(cell.glyph, 1, cell.series, cell.kind);
        }
      }
      chart += line.finish();
    }
    lastRaster.emplace(std::move(raster));
  }
  // Ticks are chosen for the plot's columns alone, without the price labels' width.
  const std::vector<DateTick> ticks = dateTicks(plan.days.first, plan.days.last, columns);
  chart += dateAxis(plan, ticks, labelWidth, columns, *lastRaster, frame);
  chart += dateLabels(plan, ticks, labelWidth, columns, *lastRaster);
  return chart;
}

}  // namespace tkrx
