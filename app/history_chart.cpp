#include "app/history_chart.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "values/dates.h"

namespace tkrx {
namespace {

// Lines between two looks for a break: often enough for Ctrl-C, seldom enough to cost nothing.
constexpr std::int64_t linesBetweenBreaks = 4096;

// The reader has checked the number's form: digits, a point and digits, a sign.
double numberOf(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

ChartPoint chartPointOf(const HistoryFields& fields) {
  ChartPoint point;
  point.day = dayCount(fields.date.year, fields.date.month, fields.date.day).value;
  point.last = numberOf(fields.last);
  const double high = numberOf(fields.high);
  const double low = numberOf(fields.low);
  if (high != 0 || low != 0 || point.last == 0) {
    point.high = high;
    point.low = low;
  }
  point.volume = numberOf(fields.volume);
  return point;
}

ChartHistory readChartHistory(HistoryReader& history, const std::vector<std::string>& tickers,
                              const QuoteFilter& filter, Screen& screen) {
  ChartHistory chart;
  for (const std::string& ticker : tickers) {
    chart.series.push_back({ticker, {}});
  }
  // Only the lines of the tickers asked for are kept to find their repeats.
  std::unordered_set<std::string> seen;
  for (std::int64_t lines = 0; const HistoryLine* line = history.next(); ++lines) {
    if (lines % linesBetweenBreaks == 0) {
      screen.checkBreak();
    }
    if (isSkipped(line->kind)) {
      ++chart.skipped;
      continue;
    }
    if (line->kind != HistoryLineKind::quote) {
      continue;
    }
    const auto series = std::ranges::find(chart.series, line->fields.ticker, &ChartSeries::ticker);
    if (series == chart.series.end() || !filter.takes(line->fields) ||
        !seen.emplace(line->text).second) {
      continue;
    }
    series->points.push_back(chartPointOf(line->fields));
  }
  for (ChartSeries& series : chart.series) {
    settleSeries(series);
  }
  return chart;
}

}  // namespace tkrx
