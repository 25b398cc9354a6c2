#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/price_lines.h"
#include "app/quote_dates.h"
#include "app/settings.h"
#include "app/ticker_map.h"

namespace tkrx {

// How outputs 1 and 2 write their numbers: with the usual decimal point and commas between
// fields, or with a decimal comma and semicolons between them (output 2 only).
enum class DecimalMark { point, comma };

// What the opt-in keys of TKRX.INI ask of the files; each key left out or blank asks for the
// usual one.
struct OutputForms {
  DateForm date = DateForm::monthDayYear;
  DecimalMark mark = DecimalMark::point;
  PriceFormat price = PriceFormat::ledger;
  std::string currency = "USD";
  // The commodities TICKER MAP= names; read only where price lines are written.
  TickerMap tickers{};
};

// A value that is none of its key's: the line as the settings hold it, and the hint that says
// what the key takes, short enough for the hint line.
struct BadSetting {
  std::string line;
  std::string_view hint;
};

// The forms the settings ask for, or the first key whose value is not one it takes.
[[nodiscard]] std::optional<BadSetting> readOutputForms(const Settings& settings,
                                                        OutputForms& forms);
// CURRENCY= alone, as the export takes it.
[[nodiscard]] std::optional<BadSetting> readCurrency(const Settings& settings, OutputForms& forms);

// Output 4 is on for a name other than NONE; a settings file without lines leaves it blank,
// which is off too.
bool output4Enabled(const Settings& settings);

}  // namespace tkrx
