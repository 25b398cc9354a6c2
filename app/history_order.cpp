#include "app/history_order.h"

namespace tkrx {
namespace {

constexpr std::size_t dateLength = 8;  // MM/DD/YY

std::optional<int> twoDigits(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return std::nullopt;
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<std::int64_t> HistoryOrder::keyOf(std::string_view line) const {
  // After the quoted ticker and the last price comes the date.
  const std::size_t tickerEnd = line.find("\",");
  if (line.empty() || line.front() != '"' || tickerEnd == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t dateStart = line.find(',', tickerEnd + 2);
  if (dateStart == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view date = line.substr(dateStart + 1, dateLength);
  if (date.size() != dateLength || date[2] != '/' || date[5] != '/' ||
      (line.size() > dateStart + 1 + dateLength && line[dateStart + 1 + dateLength] != ',')) {
    return std::nullopt;
  }
  const std::optional<int> month = twoDigits(date.substr(0, 2));
  const std::optional<int> day = twoDigits(date.substr(3, 2));
  const std::optional<int> year = twoDigits(date.substr(6, 2));
  if (!month || !day || !year) {
    return std::nullopt;
  }
  const int latest = thisYear_ + 1;
  int fullYear = latest - (latest % 100) + *year;
  if (fullYear > latest) {
    fullYear -= 100;
  }
  return static_cast<std::int64_t>(fullYear) * 10000 + *month * 100 + *day;
}

}  // namespace tkrx
