/*
 * Tells a quote line from other text by its ticker column and decimal points.
 */
#include "app/quote_layout.h"

#include <algorithm>

namespace tkrx {

bool isQuoteLine(const FixedText& line, const QuoteLayout& layout) {
  return line.at(tickerColumn) != ' ' && std::ranges::all_of(layout.pointColumns, [&](int column) {
           return line.at(column) == '.';
         });
}

}  // namespace tkrx
