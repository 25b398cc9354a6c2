#pragma once

#include <string>
#include <vector>

#include "chart/chart_series.h"
#include "chart/price_scale.h"

namespace tkrx {

// Several tickers are drawn in panels of their own, one above the other, each on its own price
// scale, when each panel gets rows enough; else in one panel as per cents of each one's first
// day, so they read against each other. One ticker is drawn on its own scale.
enum class ChartScaling { ownScales, percentOfFirstDay };

// The fewest plot rows a panel of its own takes, and the fewest a chart's plot takes in all.
inline constexpr int ownPanelRows = 6;
inline constexpr int fewestPlotRows = 3;

// The rows of a chart as text beside its plot: the date axis and its labels, below it.
inline constexpr int dateAxisRows = 2;
// The fewest rows a chart as text takes: a legend line, the fewest plot rows, the date axis
// and its labels. A lower chart still gets them.
inline constexpr int fewestChartRows = 1 + fewestPlotRows + dateAxisRows;

// The plot rows of a chart as text of so many rows with so many legend lines.
int plotRowsOf(int height, int legendLines);

// The scaling for a number of tickers on a plot of so many rows.
ChartScaling chartScaling(int tickers, int plotRows);

// One panel: the tickers drawn in it, by their place in the list, and its price scale.
struct ChartPanel {
  std::vector<int> series;
  PriceScale scale;
};

// A ticker's entry in the legend: its latest last price and its change from the first day.
struct LegendEntry {
  int series = 0;
  std::string ticker;
  std::string last;    // 50.125
  std::string change;  // +2.375 (+4.9%)
};

// What a chart shows, decided once for the terminal's text and the SVG alike.
struct ChartPlan {
  ChartScaling scaling = ChartScaling::ownScales;
  DayRange days;
  std::vector<ChartPanel> panels;
  std::vector<LegendEntry> legend;
  // What the legend says of the scales; empty for one ticker.
  std::string scalingNote;
  // What a price is divided by to be drawn as a per cent of each ticker's first day (1 on
  // its own scale).
  std::vector<double> bases;

  // The value a ticker's price is drawn at: itself, or its change in per cent.
  double shown(int series, double price) const;
  PriceUnit unit() const {
    return scaling == ChartScaling::percentOfFirstDay ? PriceUnit::percent : PriceUnit::price;
  }
};

// The plan for the series (each settled and with a point) on a plot of so many rows; each
// panel's scale has no more labels than its rows.
ChartPlan planChart(const std::vector<ChartSeries>& series, int plotRows);

// The rows of each panel of a plot of so many rows, the first panels taking what is left over.
std::vector<int> panelRows(const ChartPlan& plan, int plotRows);

}  // namespace tkrx
