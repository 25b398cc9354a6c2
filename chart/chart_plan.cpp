/*
 * Decides what a chart shows before it is drawn: which series share a panel, whether they read as
 * per cents, the legend's text and each panel's price range. planChart works in a fixed order,
 * since scaleOf reads prices through ChartPlan::shown, which needs the scaling and the bases, and
 * panelRows needs the panels. A series goes by its index in the caller's list throughout, so one
 * without points gets no panel and no legend entry but shifts no other's number.
 */
#include "chart/chart_plan.h"

#include <algorithm>
#include <limits>

#include "chart/chart_numbers.h"

namespace tkrx {
namespace {

constexpr int percentDecimals = 1;
// A change is written with no more decimals than these, whatever its prices hold.
constexpr int mostChangeDecimals = 6;
constexpr double hundred = 100;

// The decimals a price's shortest text has: a change is written with as many as its prices.
int decimalsOf(double price) {
  const std::string text = shortestNumber(price);
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The price a per cent is taken of: the first day's, or the first that is not zero.
double baseOf(const ChartSeries& series) {
  for (const ChartPoint& point : series.points) {
    if (point.last != 0) {
      return point.last;
    }
  }
  // With zeros alone 1 stands in, so that shown never divides by zero.
  return 1;
}

LegendEntry legendEntry(const ChartSeries& series, int index) {
  // Needs a point, which planChart ensures by passing only the drawn series, and day order, or
  // these are not the first and the latest price.
  const double first = series.points.front().last;
  const double last = series.points.back().last;
  LegendEntry entry;
  entry.series = index;
  entry.ticker = series.ticker;
  entry.last = shortestNumber(last);
  // No change is 0, whatever the prices' decimals.
  entry.change =
      last == first
          ? "0"
          : signedNumber(last - first, std::min(std::max(decimalsOf(first), decimalsOf(last)),
                                                mostChangeDecimals));
  // From 48 to 50.375 the change reads "+2.375 (+4.9%)". A first price of zero allows no per cent,
  // so the brackets are left out.
  if (first != 0) {
    entry.change += " (" + signedNumber((last - first) / first * hundred, percentDecimals) + "%)";
  }
  return entry;
}

PriceScale scaleOf(const ChartPlan& plan, const std::vector<ChartSeries>& series,
                   const std::vector<int>& drawn, int rows) {
  double lowest = std::numeric_limits<double>::max();
  double highest = std::numeric_limits<double>::lowest();
  for (const int index : drawn) {
    for (const ChartPoint& point : series[static_cast<std::size_t>(index)].points) {
      // High and low count too, so that the bands fit on the scale; an absent one is skipped.
      for (const std::optional<double>& price :
           {std::optional<double>(point.last), point.high, point.low}) {
        if (price) {
          const double value = plan.shown(index, *price);
          lowest = std::min(lowest, value);
          highest = std::max(highest, value);
        }
      }
    }
  }
  return priceScale(lowest, highest, std::min(rows, mostPriceLabels));
}

}  // namespace

int plotRowsOf(int height, int legendLines) {
  // Ten rows with two legend lines leave six for the plot.
  return std::max(height, fewestChartRows) - legendLines - dateAxisRows;
}

ChartScaling chartScaling(int tickers, int plotRows) {
  // Three tickers get panels of their own from 18 rows on; at 17 they share one.
  return tickers <= 1 || plotRows >= tickers * ownPanelRows ? ChartScaling::ownScales
                                                            : ChartScaling::percentOfFirstDay;
}

double ChartPlan::shown(int series, double price) const {
  if (scaling == ChartScaling::ownScales) {
    return price;
  }
  // With a base of 48, a price of 50.4 is drawn at 5.
  return (price / bases[static_cast<std::size_t>(series)] - 1) * hundred;
}

ChartPlan planChart(const std::vector<ChartSeries>& series, int plotRows) {
  ChartPlan plan;
  std::vector<int> drawn;
  for (std::size_t index = 0; index < series.size(); ++index) {
    if (!series[index].points.empty()) {
      drawn.push_back(static_cast<int>(index));
    }
  }
  plan.days = dayRangeOf(series).value_or(DayRange{});
  plan.scaling = chartScaling(static_cast<int>(drawn.size()), plotRows);
  for (const ChartSeries& one : series) {
    // Even a series without points gets its entry, because shown looks bases up by the caller's
    // index.
    plan.bases.push_back(
        plan.scaling == ChartScaling::ownScales || one.points.empty() ? 1 : baseOf(one));
  }
  for (const int index : drawn) {
    plan.legend.push_back(legendEntry(series[static_cast<std::size_t>(index)], index));
  }
  if (drawn.size() > 1) {
    plan.scalingNote =
        plan.scaling == ChartScaling::ownScales ? "(own scales)" : "(% of each first day)";
  }
  if (plan.scaling == ChartScaling::ownScales) {
    for (const int index : drawn) {
      plan.panels.push_back({{index}, {}});
    }
  } else {
    plan.panels.push_back({drawn, {}});
  }
  const std::vector<int> rows = panelRows(plan, plotRows);
  for (std::size_t panel = 0; panel < plan.panels.size(); ++panel) {
    plan.panels[panel].scale = scaleOf(plan, series, plan.panels[panel].series, rows[panel]);
  }
  return plan;
}

std::vector<int> panelRows(const ChartPlan& plan, int plotRows) {
  // At least one, so that a plan without panels does not divide by zero below.
  const int panels = std::max(1, static_cast<int>(plan.panels.size()));
  plotRows = std::max(plotRows, panels * fewestPlotRows);
  std::vector<int> rows(static_cast<std::size_t>(panels), plotRows / panels);
  // 20 rows over three panels become 7, 7 and 6.
  for (int extra = 0; extra < plotRows % panels; ++extra) {
    ++rows[static_cast<std::size_t>(extra)];
  }
  return rows;
}

}  // namespace tkrx
