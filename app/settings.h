#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "values/fixed_text.h"

namespace tkrx {

class Screen;

// The settings file, in the current directory.
inline constexpr std::string_view settingsFileName = "TKRX.INI";

// A line whose first character other than a blank is one of these says nothing, in TKRX.INI and
// in the files it names for lines of settings (TICKER MAP=).
inline constexpr std::string_view commentMarks = ";#";

// A line as a note or a stop quotes it: with no control byte that would act on a terminal.
std::string quotedLine(std::string_view line);

// The period letter of the MetaStock lines.
inline constexpr int periodWidth = 1;

// The values of TKRX.INI, upper-cased and blank-padded to their widths.
struct Settings {
  FixedText inputName{60};
  FixedText output1Name{60};
  FixedText output2Name{60};
  FixedText output3Name{60};
  FixedText period{periodWidth};
  FixedText removeSpaces{3};
  FixedText history{3};
  // Opt-in keys beside those; blank or missing leaves every file as it always was. Wider than
  // any of their words, so that a longer value is seen as unknown rather than cut to one.
  FixedText dateFormat{20};
  FixedText decimalMark{20};
  FixedText output4Name{60};
  FixedText priceFormat{20};
  FixedText currency{20};
  // A DOS name: the file of the commodities output 4 and the export name tickers by.
  FixedText tickerMap{60};
};

// A file name in TKRX.INI longer than its field: the run stops on it rather than use the name
// cut short. The line as TKRX.INI holds it, and the hint that gives the width.
struct OverlongName {
  FixedText Settings::*field;
  std::string line;
  std::string hint;
};

// What reading TKRX.INI found that the run does not take as it is written: one note a line,
// each naming its line ("TKRX.INI line 3: ..."), and the names that would be cut, in the order
// of their lines: only those of the lines that last set their keys.
struct SettingsReading {
  std::vector<std::string> notes;
  std::vector<OverlongName> overlong;
};

// Reads every line of the settings file into the settings, showing the output
// names and the remove-spaces value on the screen as they are read. A missing
// or unreadable file simply gives no values. A byte-order mark before the first
// line is read past.
SettingsReading readSettings(Settings& settings, TextFile& settingsFile, Screen& screen);

// The key of TKRX.INI that sets the field, "HISTORY=" for history.
std::string_view keyOf(FixedText Settings::*field);

// Output n is on unless its name, upper-cased, is NONE.
bool outputEnabled(const FixedText& outputName);
// A switch is on only for YES.
bool switchOn(const FixedText& value);

// HISTORY=: NO (or anything else), YES (every quote appended), NEW (every quote whose line the
// history does not hold yet).
enum class HistoryMode { off, everyQuote, newQuotes };
HistoryMode historyModeOf(const FixedText& value);

}  // namespace tkrx
