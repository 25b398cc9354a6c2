#include "app/history_export.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "values/text_functions.h"

namespace tkrx {
namespace {

struct FormatName {
  std::string_view name;
  ExportFormat format;
};

constexpr std::array<FormatName, 3> formatNames{{
    {"csv", ExportFormat::csv},
    {"ledger", ExportFormat::ledger},
    {"beancount", ExportFormat::beancount},
}};

constexpr std::string_view csvHeader = "date,ticker,last,high,low,volume";
// After the quoted ticker: last, date, high, low and volume.
constexpr std::size_t fieldsAfterTicker = 5;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Prices may have a fraction, the volume not.
enum class NumberKind { price, volume };

// The number text of a history line: digits with a point and digits after it or not, a sign
// before.
bool isNumberText(std::string_view text, NumberKind kind) {
  if (!text.empty() && text.front() == '-') {
    text.remove_prefix(1);
  }
  const std::size_t point = kind == NumberKind::volume ? std::string_view::npos : text.find('.');
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return !integer.empty() && std::ranges::all_of(integer, isDigit) &&
         (point == std::string_view::npos ||
          (!fraction.empty() && std::ranges::all_of(fraction, isDigit)));
}

std::string csvText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

std::string exportLine(const HistoryQuote& quote, ExportFormat format, const OutputForms& forms) {
  const ShownDate date = showDate(quote.date, DateForm::iso);
  if (format == ExportFormat::csv) {
    return std::string(date.view()) + "," + csvText(quote.ticker) + "," + quote.last + "," +
           quote.high + "," + quote.low + "," + quote.volume;
  }
  const PriceFormat price =
      format == ExportFormat::ledger ? PriceFormat::ledger : PriceFormat::beancount;
  return priceLine(date, quote.ticker, quote.last, forms.currency, price);
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
  const auto found = std::ranges::find(formatNames, name, &FormatName::name);
  return found == formatNames.end() ? std::nullopt : std::optional(found->format);
}

std::optional<HistoryQuote> readHistoryLine(std::string_view line, const CalendarDate& today) {
  // The ticker may hold any character, a comma too: the fields are found from the end.
  std::array<std::string_view, fieldsAfterTicker> fields;
  for (std::size_t n = fieldsAfterTicker; n-- > 0;) {
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos) {
      return std::nullopt;
    }
    fields[n] = line.substr(comma + 1);
    line = line.substr(0, comma);
  }
  if (line.size() < 3 || line.front() != '"' || line.back() != '"') {
    return std::nullopt;
  }
  const std::optional<CalendarDate> date = readQuoteDate(fields[1], today);
  if (!date || !isNumberText(fields[0], NumberKind::price) ||
      !isNumberText(fields[2], NumberKind::price) || !isNumberText(fields[3], NumberKind::price) ||
      !isNumberText(fields[4], NumberKind::volume)) {
    return std::nullopt;
  }
  return HistoryQuote{std::string(line.substr(1, line.size() - 2)),
                      std::string(fields[0]),
                      *date,
                      std::string(fields[2]),
                      std::string(fields[3]),
                      std::string(fields[4])};
}

ExportCount exportHistory(TextFile& history, ExportFormat format, const OutputForms& forms,
                          const CalendarDate& today, ExportSink& sink, Screen& screen) {
  ExportCount count;
  std::unordered_set<std::string> seen;
  history.rewind();
  while (!history.atEnd()) {
    screen.checkBreak();
    history.readNext();
    const std::string line = trimTrailing(history.record()).str();
    if (seen.contains(line)) {
      continue;
    }
    const std::optional<HistoryQuote> quote = readHistoryLine(line, today);
    if (!quote) {
      ++count.skipped;
      continue;
    }
    if (count.exported == 0 && format == ExportFormat::csv) {
      sink.writeLine(csvHeader);
    }
    sink.writeLine(exportLine(*quote, format, forms));
    seen.insert(line);
    ++count.exported;
  }
  return count;
}

}  // namespace tkrx
