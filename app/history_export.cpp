#include "app/history_export.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/price_lines.h"
#include "app/quote_dates.h"
#include "files/fingerprint_table.h"
#include "platform/dos/append_journal.h"

namespace tkrx {
namespace {

// Lines between two looks for a break: often enough for Ctrl-C, seldom enough to cost nothing.
constexpr std::int64_t linesBetweenBreaks = 4096;

using LineBuilder = std::string (*)(const HistoryFields& quote, const OutputForms& forms);

// One form of the export: its name on the command line, its header line (empty for none), and
// how a quote becomes its line.
struct ExportForm {
  std::string_view name;
  ExportFormat format;
  std::string_view header;
  LineBuilder line;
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
  return priceLine(isoDateOf(quote), quote.ticker, quote.last, forms.currency, PriceFormat::ledger);
}

std::string beancountLine(const HistoryFields& quote, const OutputForms& forms) {
  return priceLine(isoDateOf(quote), quote.ticker, quote.last, forms.currency,
                   PriceFormat::beancount);
}

constexpr std::array<ExportForm, 3> exportForms{{
    {"csv", ExportFormat::csv, "date,ticker,last,high,low,volume", csvLine},
    {"ledger", ExportFormat::ledger, "", ledgerLine},
    {"beancount", ExportFormat::beancount, "", beancountLine},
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
                          ExportSink& sink, Screen& screen) {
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
    if (line->kind != HistoryLineKind::quote) {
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
    if (!sink.writeLine(form.line(line->fields, forms))) {
      break;
    }
  }
  return count;
}

}  // namespace tkrx
