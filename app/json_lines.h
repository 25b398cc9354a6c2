#pragma once

#include <string>
#include <string_view>

#include "files/history_reader.h"

namespace tkrx {

// A quote as a JSON object in the CSV export's order, its numbers as the history writes them:
// {"date":"1994-03-15","ticker":"XYZ","last":50.125,"high":51.25,"low":49.875,"volume":123400}
std::string jsonQuote(const HistoryFields& quote);

// A history number as JSON writes it: its own digits, without the leading zeros JSON forbids
// (007.50 is 7.50).
std::string jsonNumber(std::string_view text);

// Text as a JSON string: quotes and backslashes escaped, control bytes as \u00XX, the bytes of
// code page 437 above ASCII as the characters they show, in UTF-8.
std::string jsonString(std::string_view text);

}  // namespace tkrx
