#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/output_forms.h"
#include "app/quote_filter.h"
#include "files/history_reader.h"
#include "screen/screen.h"

namespace tkrx {

// The forms the history is exported in.
enum class ExportFormat { csv, ledger, beancount, json, jsonl };

// The format named on the command line, if it is one.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);
// The names, for the usage text and its error.
inline constexpr std::string_view exportFormatNames = "csv, ledger, beancount, json or jsonl";

// Where the exported lines go, one at a time without their line end.
class ExportSink {
 public:
  virtual ~ExportSink() = default;
  // False once no more lines can go (standard output closed): the export ends there.
  [[nodiscard]] virtual bool writeLine(std::string_view line) = 0;
};

struct ExportCount {
  std::int64_t exported = 0;
  std::int64_t skipped = 0;
};

// Every history line once, in the history's order, in the format (with its header line, if it
// has one), in flat memory: a FingerprintTable of the lines exported. Only the quotes the filter
// takes are exported. What the reader skips is counted, not written; a read that fails ends the
// export with the reader's failure. The screen is asked for a break now and then, as the
// conversion asks.
ExportCount exportHistory(HistoryReader& history, ExportFormat format, const OutputForms& forms,
                          const QuoteFilter& filter, ExportSink& sink, Screen& screen);

}  // namespace tkrx
