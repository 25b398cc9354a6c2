#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/output_forms.h"
#include "app/price_lines.h"
#include "app/quote_dates.h"
#include "files/text_file.h"
#include "screen/screen.h"

namespace tkrx {

// The forms the history is exported in.
enum class ExportFormat { csv, ledger, beancount };

// The format named on the command line, if it is one.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);
// The names, for the usage text and its error.
inline constexpr std::string_view exportFormatNames = "csv, ledger or beancount";

// The values of one history line, "XYZ",50.125,03/15/94,51.25,49.875,123400.
struct HistoryQuote {
  std::string ticker;
  std::string last;
  CalendarDate date;
  std::string high;
  std::string low;
  std::string volume;
};

// Nothing for a line that is no history line: a fragment, another program's text.
std::optional<HistoryQuote> readHistoryLine(std::string_view line, const CalendarDate& today);

// Where the exported lines go, one at a time without their line end.
class ExportSink {
 public:
  virtual ~ExportSink() = default;
  virtual void writeLine(std::string_view line) = 0;
};

struct ExportCount {
  int exported = 0;
  int skipped = 0;
};

// Every history line once, in the history's order, in the format; CSV with a header line.
// The history is read from its start; what is no history line is counted, not written. The
// screen is asked for a break before every line, as the conversion asks.
ExportCount exportHistory(TextFile& history, ExportFormat format, const OutputForms& forms,
                          const CalendarDate& today, ExportSink& sink, Screen& screen);

}  // namespace tkrx
