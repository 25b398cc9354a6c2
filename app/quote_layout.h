#pragma once

#include <algorithm>
#include <array>

#include "values/fixed_text.h"

namespace tkrx {

// Where the fields of a quote line stand (1-based columns of the 76-column record).
struct QuoteLayout {
  int volumeColumn;
  int highColumn;
  int lowColumn;
  int lastColumn;
  int updateColumn;
  int dateMarkerColumn;
  std::array<int, 3> pointColumns;  // the decimal points of high, low and last
};

// The record a line of the quote file is read into.
inline constexpr int quoteRecordLength = 76;
inline constexpr int tickerColumn = 2;
inline constexpr int tickerWidth = 7;
inline constexpr int numberWidth = 8;
inline constexpr int updateWidth = 5;

inline constexpr QuoteLayout layoutA{9, 19, 29, 39, 63, 65, {23, 33, 43}};
inline constexpr QuoteLayout layoutB{8, 18, 28, 38, 58, 60, {22, 32, 42}};

// A quote line has a ticker in column 2 and the three price points in place. Asked of every
// line in both layouts, so inline.
inline bool isQuoteLine(const FixedText& line, const QuoteLayout& layout) {
  return line.at(tickerColumn) != ' ' && std::ranges::all_of(layout.pointColumns, [&](int column) {
           return line.at(column) == '.';
         });
}

}  // namespace tkrx
