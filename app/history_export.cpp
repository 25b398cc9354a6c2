#include "app/history_export.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/json_lines.h"
#include "app/price_lines.h"
#include "app/quote_dates.h"
#include "files/fingerprint_table.h"
#include "platform/dos/append_journal.h"

namespace tkrx {
namespace {

// Lines between two looks for a break: often enough for Ctrl-C, seldom enough to cost nothing.
constexpr std::int64_t linesBetweenBreaks = 4096;

using LineBuilder = std::string (*)(const HistoryFields& quote, const OutputForms& forms);

// One form of the export: its name on the command line, its header line (empty for none), how
// a quote becomes its line, what comes before every line after the first, and the last line
// (empty for none) after a line was exported.
struct ExportForm {
  std::string_view name;
  ExportFormat format;
  std::string_view header;
  LineBuilder line;
  std::string_view between = {};
  std::string_view footer = {};
};

ShownDate isoDateOf(const HistoryFields& quote) {
  return showDate({quote.date.year, quote.date.month, quote.date.day}, DateForm::iso);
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

std::string csvLine(const HistoryFields& quote, const OutputForms&) {
  std::string line(isoDateOf(quote).view());
  line.append(",").append(csvText(quote.ticker)).append(",").append(quote.last);
  line.append(",").append(quote.high).append(",").append(quote.low);
  return line.append(",").append(quote.volume);
}

std::string ledgerLine(const HistoryFields& quote, const OutputForms& forms) {
  return priceLine(isoDateOf(quote), quote.ticker, quote.last, forms.currency, PriceFormat::ledger,
                   &forms.tickers);
}

std::string beancountLine(const HistoryFields& quote, const OutputForms& forms) {
  return priceLine(isoDateOf(quote), quote.ticker, quote.last, forms.currency,
                   PriceFormat::beancount, &forms.tickers);
}

std::string jsonLine(const HistoryFields& quote, const OutputForms&) {
  return jsonQuote(quote);
}

constexpr std::array<ExportForm, 5> exportForms{{
    {"csv", ExportFormat::csv, "date,ticker,last,high,low,volume", csvLine},
    {"ledger", ExportFormat::ledger, "", ledgerLine},
    {"beancount", ExportFormat::beancount, "", beancountLine},
    // One array, an object a line; and one object a line, JSON Lines.
    {"json", ExportFormat::json, "[", jsonLine, ",", "]"},
    {"jsonl", ExportFormat::jsonl, "", jsonLine},
}};

const ExportForm& formOf(ExportFormat format) {
  return *std::ranges::find(exportForms, format, &ExportForm::format);
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
  const auto found = std::ranges::find(exportForms, name, &ExportForm::name);
  return found == exportForms.end() ? std::nullopt : std::optional(found->format);
}

ExportCount exportHistory(HistoryReader& history, ExportFormat format, const OutputForms& forms,
                          const QuoteFilter& filter, ExportSink& sink, Screen& screen) {
  const ExportForm& form = formOf(format);
  ExportCount count;
  // The lines exported, by fingerprint and place: flat memory, each match confirmed.
  FingerprintTable seen;
  for (std::int64_t lines = 0; const HistoryLine* line = history.next(); ++lines) {
    if (lines % linesBetweenBreaks == 0) {
      screen.checkBreak();
    }
    if (isSkipped(line->kind)) {
      ++count.skipped;
      continue;
    }
    if (line->kind != HistoryLineKind::quote || !filter.takes(line->fields)) {
      continue;
    }
    const std::uint64_t fingerprint = byteCheck(line->text);
    if (seen.anyOf(fingerprint,
                   [&](std::int64_t offset) { return history.holdsAt(offset, line->text); })) {
      continue;
    }
    seen.insert(fingerprint, line->offset);
    if (count.exported == 0 && !form.header.empty() && !sink.writeLine(form.header)) {
      break;
    }
    ++count.exported;
    std::string text = form.line(line->fields, forms);
    if (count.exported > 1 && !form.between.empty()) {
      text.insert(0, form.between);
    }
    if (!sink.writeLine(text)) {
      break;
    }
  }
  if (count.exported > 0 && !form.footer.empty()) {
    static_cast<void>(sink.writeLine(form.footer));
  }
  return count;
}

}  // namespace tkrx
