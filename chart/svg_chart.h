#pragma once

#include <string>
#include <vector>

#include "chart/chart_series.h"

namespace tkrx {

// The chart of the series (each settled) as a standalone SVG document: a title, the legend, each
// panel with its price labels and lines, the date axis, and each quote as a dot whose <title>
// (date, last, high, low, volume) a browser shows on hover. Its panels and scales are those
// of a chart as text of `height` rows. Colours for a light page and, by prefers-color-scheme,
// a dark one; no script, no font or file from outside.
std::string drawSvgChart(const std::vector<ChartSeries>& series, int height);

// Text as XML character data or an attribute's value.
std::string xmlEscaped(std::string_view text);

}  // namespace tkrx
