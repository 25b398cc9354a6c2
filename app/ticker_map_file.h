#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/price_lines.h"
#include "app/ticker_map.h"
#include "files/file_table.h"
#include "platform/dos/errors.h"
#include "values/fixed_text.h"

namespace tkrx {

class Screen;

// The hint of a map file that cannot be read.
inline constexpr std::string_view tickerMapHint =
    "Check for valid file name in the line TICKER MAP= in TKRX.INI file";

// Where reading the map stops the run: the code, the name or line the message gives, its hint.
struct MapStop {
  DosError code;
  std::string name;
  std::string_view hint;
};

// Whether TICKER MAP= names a map.
bool tickerMapNamed(const FixedText& name);

// Reads the map file that the DOS name gives into the map, for price lines of the format in
// the currency: a file that cannot be read stops with its code and name, a line that is no
// mapping with ERROR 13 and the line ("TICKERS.MAP line 3: BRK A=BRK;A"). The screen is asked
// for a break at each line, as TKRX.INI is read.
[[nodiscard]] std::optional<MapStop> readTickerMap(FileTable& files, const FixedText& name,
                                                   PriceFormat format, std::string_view currency,
                                                   TickerMap& map, Screen& screen);

}  // namespace tkrx
