/*
 * Turns price series into one SVG string. drawSvgChart asks planChart for the panels, scales and
 * legend, works out the page's height from them, then appends elements to a single string that
 * writePanel and writeDateAxis extend in place. SVG paints in document order, so the order of
 * those appends is also the stacking order. A series is known by its index in the input vector:
 * the index gives its CSS class, and the style sheet binds that class to its colours. SvgPanel
 * holds the mapping from days and values to pixels.
 */
#include "chart/svg_chart.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "chart/chart_numbers.h"
#include "chart/chart_palette.h"
#include "chart/chart_plan.h"
#include "chart/date_scale.h"
#include "chart/text_chart.h"

namespace tkrx {
namespace {

// The page in CSS pixels: margins for the price labels at the left and the date labels below.
constexpr double pageWidth = 800;
constexpr double plotLeft = 84;
constexpr double plotRight = pageWidth - 28;
constexpr double titleHeight = 34;
constexpr double legendLineHeight = 20;
constexpr double panelHeight = 220;
constexpr double panelGap = 18;
// Must cover what writeDateAxis puts under the axis line: the tick labels' baseline is 5 + 14 = 19
// pixels down and that of the end dates 16 further, at 35, which leaves 9 for descenders and
// margin.
constexpr double dateLabelsHeight = 44;
constexpr double tickLength = 5;
constexpr double dotRadius = 2.5;
// dotRadius, 2.5, needs this one decimal to come through number() unrounded.
constexpr int coordinateDecimals = 1;

struct XmlEntity {
  char character;
  std::string_view entity;
};
// The five characters XML has predefined entities for. The quotes matter only inside attribute
// values, but escaping them throughout lets one function serve both text and attributes.
constexpr std::array<XmlEntity, 5> xmlEntities = {{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
}};

// Black on white, and light on dark where the reader's system prefers it.
constexpr std::string_view pageStyle =
    ".page{fill:#ffffff}.ink{fill:#1a1a1a}.axis{stroke:#444444;fill:none}"
    ".grid{stroke:#d8d8d8}"
    "@media (prefers-color-scheme: dark){.page{fill:#141414}.ink{fill:#e6e6e6}"
    ".axis{stroke:#bbbbbb}.grid{stroke:#3a3a3a}";

std::string number(double value) {
  return fixedNumber(value, coordinateDecimals);
}

// The index makes the name, not the ticker: a ticker such as A&B would need escaping both in an
// attribute and in a CSS selector.
std::string seriesClass(int series) {
  // Appended, not "s" + text: GCC 12 takes that for an overlapping copy (-Wrestrict).
  std::string name(1, 's');
  return name.append(std::to_string(series));
}

// Each ticker's colour, for either page; its line, band and dots draw in currentColor.
std::string styleSheet(const std::vector<ChartSeries>& series) {
  std::string light;
  std::string dark;
  for (std::size_t index = 0; index < series.size(); ++index) {
    const SeriesColours& colours = seriesColours(static_cast<int>(index));
    const std::string name = std::string(1, '.').append(seriesClass(static_cast<int>(index)));
    light += name + "{color:" + std::string(colours.onLight) + "}";
    dark += name + "{color:" + std::string(colours.onDark) + "}";
  }
  std::string sheet(pageStyle);
  // pageStyle ends inside its open dark media block, so the dark rules go straight after it and
  // the last brace closes the block. The light rules come first: both kinds have the same
  // specificity, so on a dark page the later rule wins.
  return light + sheet + dark + "}";
}

class SvgPanel {
 public:
  SvgPanel(const DayRange& days, const PriceScale& scale, double top)
      : days_(days), scale_(scale), top_(top) {}

  double x(int day) const {
    // A single day would give a zero span to divide by, so its point goes to the middle, (84 +
    // 772) / 2 = 428.
    if (days_.last == days_.first) {
      return (plotLeft + plotRight) / 2;
    }
    // The double factor comes first, which keeps the division by the int span from truncating:
    // with a span of 30 days, the day after the first is at 84 + 688 * 1 / 30, about 106.9.
    return plotLeft + (plotRight - plotLeft) * (day - days_.first) / (days_.last - days_.first);
  }
  double y(double value) const {
    // SVG's y grows downward, so high falls on the panel's top and low on its bottom: 20 on a
    // scale from 10 to 40 is at top_ + 220 * 20 / 30, about 146.7 below the top. The scale's high
    // must differ from its low.
    return top_ + panelHeight * (scale_.high - value) / (scale_.high - scale_.low);
  }
  double top() const { return top_; }
  double bottom() const { return top_ + panelHeight; }

 private:
  DayRange days_;
  PriceScale scale_;
  double top_;
};

// Returns the hover text unescaped; writePanel escapes it. It gives the quoted prices themselves,
// not the values that plan.shown makes of them for plotting.
std::string pointTitle(const ChartSeries& series, const ChartPoint& point) {
  // shownTicker gives UTF-8 for any range but ascii, which matches the encoding the document
  // declares.
  std::string title = isoDateText(point.day) + " " +
                      shownTicker(series.ticker, GlyphRange::braille) + " last " +
                      shortestNumber(point.last);
  // What counts is whether a value is present, so a volume of 0 is still written.
  const std::array<std::pair<std::string_view, const std::optional<double>*>, 3> parts = {{
      {" high ", &point.high},
      {" low ", &point.low},
      {" volume ", &point.volume},
  }};
  for (const auto& [name, value] : parts) {
    if (*value) {
      title += std::string(name) + shortestNumber(**value);
    }
  }
  return title;
}

// Appends the grid and price labels, then the axis, then for each series its bars, line and dots,
// so that the dots, which carry the hover titles, lie over the series' own line and bars. Prices
// go through plan.shown before place.y, because the panel's scale is in shown values, which need
// not be prices.
void writePanel(std::string& svg, const ChartPlan& plan, const ChartPanel& panel,
                const std::vector<ChartSeries>& series, const SvgPanel& place) {
  for (const double value : panel.scale.labels) {
    const std::string y = number(place.y(value));
    svg += "<line class=\"grid\" x1=\"" + number(plotLeft) + "\" x2=\"" + number(plotRight) +
           "\" y1=\"" + y + "\" y2=\"" + y + "\"/>\n";
    svg += "<text class=\"ink\" x=\"" + number(plotLeft - tickLength - 3) + "\" y=\"" + y +
           "\" text-anchor=\"end\" dominant-baseline=\"middle\">" +
           xmlEscaped(priceLabel(value, panel.scale, plan.unit())) + "</text>\n";
  }
  svg += "<path class=\"axis\" d=\"M" + number(plotLeft) + " " + number(place.top()) + "V" +
         number(place.bottom()) + "\"/>\n";
  // The same index finds the series, its class and its conversion in plan.shown, so series must be
  // the vector the plan was made from.
  for (const int index : panel.series) {
    const ChartSeries& one = series[static_cast<std::size_t>(index)];
    const std::string name = seriesClass(index);
    std::string bars;
    std::string line;
    // One pass gathers both shapes. A bar is a move and a vertical stroke, such as M84.0
    // 60.0V75.0, and needs both high and low; the line takes a pair from each point.
    for (const ChartPoint& point : one.points) {
      const std::string x = number(place.x(point.day));
      if (point.high && point.low) {
        bars += "M" + x + " " + number(place.y(plan.shown(index, *point.high))) + "V" +
                number(place.y(plan.shown(index, *point.low)));
      }
      line += (line.empty() ? "" : " ") + x + "," + number(place.y(plan.shown(index, point.last)));
    }
    // A series with no bar gets no path, rather than one with empty data.
    if (!bars.empty()) {
      svg += "<path class=\"" + name +
             "\" stroke=\"currentColor\" stroke-opacity=\"0.35\" fill=\"none\" d=\"" + bars +
             "\"/>\n";
    }
    svg += "<polyline class=\"" + name +
           "\" stroke=\"currentColor\" stroke-width=\"1.5\" fill=\"none\" points=\"" + line +
           "\"/>\n";
    svg += "<g class=\"" + name + "\" fill=\"currentColor\">\n";
    for (const ChartPoint& point : one.points) {
      svg += "<circle cx=\"" + number(place.x(point.day)) + "\" cy=\"" +
             number(place.y(plan.shown(index, point.last))) + "\" r=\"" + number(dotRadius) +
             "\"><title>" + xmlEscaped(pointTitle(one, point)) + "</title></circle>\n";
    }
    svg += "</g>\n";
  }
}

void writeDateAxis(std::string& svg, const ChartPlan& plan, double axisY) {
  // Only x is used from this place, and it depends on the days alone, so an empty scale and a top
  // of 0 will do. Its y must not be called.
  const SvgPanel place(plan.days, PriceScale{}, 0);
  svg += "<path class=\"axis\" d=\"M" + number(plotLeft) + " " + number(axisY) + "H" +
         number(plotRight) + "\"/>\n";
  const double labelY = axisY + tickLength + 14;
  auto label = [&](double x, std::string_view anchor, std::string_view text) {
    svg += "<text class=\"ink\" x=\"" + number(x) + "\" y=\"" + number(labelY) +
           "\" text-anchor=\"" + std::string(anchor) + "\">" + xmlEscaped(text) + "</text>\n";
  };
  // Month names need more room than a text column: one label to every 60 pixels.
  constexpr int pixelsPerColumn = 12;
  // 688 / 12 gives 57 columns, the unit in which dateTicks is told the room there is.
  const int columns = static_cast<int>((plotRight - plotLeft) / pixelsPerColumn);
  for (const DateTick& tick : dateTicks(plan.days.first, plan.days.last, columns)) {
    const std::string x = number(place.x(tick.day));
    svg += "<path class=\"axis\" d=\"M" + x + " " + number(axisY) + "v" + number(tickLength) +
           "\"/>\n";
    label(place.x(tick.day), "middle", tick.label);
  }
  // With a single day both ends are the same date, so one centred label stands for them.
  if (plan.days.first == plan.days.last) {
    label(place.x(plan.days.first), "middle", isoDateText(plan.days.first));
    return;
  }
  // The end dates get a line of their own below the tick labels, so a month name near an edge
  // cannot run into them.
  const double endsY = labelY + 16;
  svg += "<text class=\"ink\" x=\"" + number(plotLeft) + "\" y=\"" + number(endsY) + "\">" +
         isoDateText(plan.days.first) + "</text>\n";
  svg += "<text class=\"ink\" x=\"" + number(plotRight) + "\" y=\"" + number(endsY) +
         "\" text-anchor=\"end\">" + isoDateText(plan.days.last) + "</text>\n";
}

// Returned unescaped: drawSvgChart escapes it once and uses the result for both the document's
// title and the visible heading.
std::string titleOf(const ChartPlan& plan) {
  std::string tickers;
  for (const LegendEntry& entry : plan.legend) {
    tickers += (tickers.empty() ? "" : ", ") + shownTicker(entry.ticker, GlyphRange::braille);
  }
  return tickers + ": last prices from " + isoDateText(plan.days.first) + " to " +
         isoDateText(plan.days.last);
}

}  // namespace

// Works byte by byte, which is enough for UTF-8: the bytes of a multi-byte character are 0x80 or
// above and match no entry. Each input byte is looked at once, so the ampersand of an inserted
// entity is not escaped again, but text must not be passed through twice.
std::string xmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto entity = std::ranges::find(xmlEntities, c, &XmlEntity::character);
    if (entity == xmlEntities.end()) {
      // Control characters pass unchanged here; shownTicker has already replaced those of a
      // ticker.
      escaped += c;
    } else {
      escaped += entity->entity;
    }
  }
  return escaped;
}

std::string drawSvgChart(const std::vector<ChartSeries>& series, int height) {
  // The second argument counts legend lines, as in drawTextChart. The legend here takes pixels of
  // its own and no text rows, so the count stays 1 however many entries there are.
  const ChartPlan plan = planChart(series, plotRowsOf(height, 1));
  // No panels give an empty string, not an empty document.
  if (plan.panels.empty()) {
    return {};
  }
  const double legendTop = titleHeight;
  const int legendLines = static_cast<int>(plan.legend.size()) + (plan.scalingNote.empty() ? 0 : 1);
  // With two tickers and a note there are 3 legend lines, so the first panel starts at 34 + 60 +
  // 18 = 112; two panels then end at 112 + 2 * 238 - 18 = 570, and the page is 570 + 44 = 614
  // high.
  const double firstPanelTop = legendTop + legendLineHeight * legendLines + panelGap;
  const double panelsBottom =
      firstPanelTop + static_cast<double>(plan.panels.size()) * (panelHeight + panelGap) - panelGap;
  const double pageHeight = panelsBottom + dateLabelsHeight;
  const std::string title = xmlEscaped(titleOf(plan));

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(pageWidth) + "\" height=\"" +
         number(pageHeight) + "\" viewBox=\"0 0 " + number(pageWidth) + " " + number(pageHeight) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<title>" + title + "</title>\n";
  svg += "<style>" + styleSheet(series) + "</style>\n";
  // The background has to be the first shape, or it would cover what was drawn before it.
  svg += "<rect class=\"page\" width=\"100%\" height=\"100%\"/>\n";
  svg += "<text class=\"ink\" x=\"" + number(plotLeft) + "\" y=\"22\" font-size=\"15\">" + title +
         "</text>\n";
  double lineY = legendTop + legendLineHeight / 2;
  for (const LegendEntry& entry : plan.legend) {
    const std::string name = seriesClass(entry.series);
    svg += "<line class=\"" + name + "\" stroke=\"currentColor\" stroke-width=\"3\" x1=\"" +
           number(plotLeft) + "\" x2=\"" + number(plotLeft + 24) + "\" y1=\"" + number(lineY) +
           "\" y2=\"" + number(lineY) + "\"/>\n";
    svg += "<text class=\"ink\" x=\"" + number(plotLeft + 32) + "\" y=\"" + number(lineY) +
           "\" dominant-baseline=\"middle\">" +
           xmlEscaped(shownTicker(entry.ticker, GlyphRange::braille) + " " + entry.last + " " +
                      entry.change) +
           "</text>\n";
    lineY += legendLineHeight;
  }
  // lineY has already moved past the entries, onto the extra line that legendLines counted for the
  // note.
  if (!plan.scalingNote.empty()) {
    svg += "<text class=\"ink\" x=\"" + number(plotLeft) + "\" y=\"" + number(lineY) +
           "\" dominant-baseline=\"middle\">" + xmlEscaped(plan.scalingNote) + "</text>\n";
  }
  // Steps by the same height and gap that panelsBottom was computed from, so the last panel ends
  // exactly on the date axis.
  double top = firstPanelTop;
  for (const ChartPanel& panel : plan.panels) {
    const SvgPanel place(plan.days, panel.scale, top);
    writePanel(svg, plan, panel, series, place);
    top += panelHeight + panelGap;
  }
  writeDateAxis(svg, plan, panelsBottom);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tkrx
