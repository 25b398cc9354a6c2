#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/quote_filter.h"
#include "chart/chart_series.h"
#include "files/history_reader.h"
#include "screen/screen.h"

namespace tkrx {

// The quotes of the tickers a chart asks for, as the chart draws them.
struct ChartHistory {
  // One a ticker asked for, in the order asked, settled; a ticker the history does not hold
  // has no points.
  std::vector<ChartSeries> series;
  // The lines the reader skips, counted as the export counts them.
  std::int64_t skipped = 0;
};

// Reads the whole history: each line once, the first time it occurs, as the export takes it;
// a ticker's name matches the history's byte for byte, and only the quotes the filter takes
// count. The screen is asked for a break now and then, as the export asks.
ChartHistory readChartHistory(HistoryReader& history, const std::vector<std::string>& tickers,
                              const QuoteFilter& filter, Screen& screen);

// A quote's point on the chart. A high and a low of 0 beside a price that is not are none: the
// report had no range for the day.
ChartPoint chartPointOf(const HistoryFields& fields);

}  // namespace tkrx
