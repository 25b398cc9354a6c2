#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/output_forms.h"
#include "app/price_lines.h"
#include "app/quote_layout.h"
#include "app/quote_row.h"
#include "app/run_end.h"
#include "app/settings.h"
#include "files/file_table.h"
#include "files/text_file.h"
#include "platform/clock.h"
#include "platform/dos/errors.h"
#include "platform/message_sink.h"
#include "values/fixed_text.h"
#include "values/text_value.h"

namespace tkrx {

class Screen;

// The whole run of the converter: the settings, the six text files and the
// main flow that reads the quote file and writes the outputs.
class Conversion {
 public:
  // When messageEcho is given (no terminal), each message shown before a key
  // wait is also written there whole, and its hint after it; the key
  // instructions, which only mean something at the wait, are left out.
  Conversion(Screen& screen, FileTable& files, const Clock& clock, MessageSink* messageEcho);

  // The quote file of this run, read instead of the one INPUT FILE= names, by the same rules.
  void setInputName(std::string_view name) { inputNameGiven_ = TextValue(name); }

  void runMain();

  const Settings& settings() const { return settings_; }
  bool stocksFound() const { return stocksFound_; }
  // converted, noQuotes or stopped.
  RunEnd ending() const;
  // The quote lines taken so far, each into every output that is on.
  int quotesConverted() const { return quotesConverted_; }
  // The history lines that HISTORY=NEW found in the history already, once they are written.
  std::int64_t historyRepeats() const { return historyFile_.repeatsLeftOut(); }
  // The files a quote goes into: the outputs that are on, then the history when it is kept.
  std::vector<std::string> outputFileNames() const;
  // What the run said beside its window: the settings it did not take as written, what is
  // missing when TKRX.INI names no quote file, and the quotes output 4 left out. Without a terminal
  // each went to the message echo as it came; on one they are for below the window.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  struct Output {
    const FixedText& name;
    TextFile file;
    std::string_view hint;
  };

  // The steps of runMain after the main screen is open, in their order. Each that can end the
  // run at a stop gives false when it did.
  // Reads TKRX.INI, the quote file named on the command line in place of its own, and shows
  // the file names.
  bool readSettingsFile();
  // Works out once, for every quote line, the switches and forms the settings give; stops on a
  // name that would be cut.
  bool takeSwitches();
  // Opens the quote file before its first line.
  bool openQuoteFile();
  // Checks that no two outputs name one file and empties each output that is on.
  bool prepareOutputs();
  // Drops the first line and hands every quote line after it to processLine.
  bool convertQuoteLines();
  // After the last line: says so when no quote was found, and waits for a key.
  void reportNoStocks();

  // False when the run ends at the stop of an output or the history that cannot be made.
  bool processLine(const QuoteLayout& layout);
  // Makes or opens, for the first quote, each output that is on and the history when kept;
  // false when the run ends at a stop.
  bool openFiles();
  // Whether output n's turn in openFiles opens a file, the history's included.
  bool opensFileAt(std::size_t n) const;
  // Opens the history, or makes it; false when the run ends at its stop.
  bool openHistory();
  // Appends the output lines of a quote whose outputs take a form other than the usual one;
  // the history line is not among them.
  void appendChosenForms(const QuoteRow& row, const QuoteDay& today);
  // A quote's date in the forms of the run: ISO 8601 when the date is a day of the calendar
  // and ISO is asked for (output 4's, and that of outputs 1 to 3 with DATE FORMAT=YYYY-MM-DD),
  // else the form of outputs 1 to 3.
  struct ShownQuoteDate {
    bool isDay = false;
    ShownDate shown;
    ShownDate iso;
  };
  const ShownQuoteDate& shownDateOf(const QuoteRow& row, const QuoteDay& today);
  // Says, as a note, how many quotes output 4 left out for want of a date: "2 quotes left out
  // of PRICES.LDG: their update column holds no date".
  void sayQuotesLeftOut();
  // Appends the line that write puts down to the output, when it is on.
  template <class Writer>
  void appendIfOn(std::size_t output, Writer write);
  // False when the run ends because an output names the history or an earlier output.
  bool outputsDistinct();
  void showNames();
  void stopWithMessage(const FixedText& name, std::string_view hint, DosError code,
                       std::string_view note = {});
  void waitForAnswer(const TextValue& message, const TextValue& hint, std::string_view note = {});
  // Said at once on the message echo, kept for below the window.
  void sayNote(std::string_view note);

  Screen& screen_;
  QuoteDays quoteDays_;
  MessageSink* messageEcho_;
  FileTable& files_;
  Settings settings_;
  const FixedText settingsName_;
  const FixedText historyName_;
  TextFile settingsFile_;
  TextFile quoteFile_;
  // Outputs 1 to 3 and the price lines, output 4.
  std::array<Output, 4> outputs_;
  TextFile historyFile_;
  SettingsReading settingsReading_;
  std::vector<std::string> notes_;
  std::optional<TextValue> inputNameGiven_;
  // TKRX.INI was there to be read.
  bool settingsFound_ = false;
  // The switches as the settings read at the start of the run set them, for every quote line.
  std::array<bool, 4> outputOn_{};
  OutputForms forms_;
  // Output 4's lines, in the forms the settings ask for.
  PriceLines priceLines_{forms_.currency, forms_.price};
  // Whether a form other than the quote's MM/DD/YY is written: a date form, or output 4.
  bool daysShown_ = false;
  // The forms of the last dated quote's date, and of today's, kept for the day it was made.
  ShownQuoteDate shownUpdate_;
  struct {
    CalendarDate day;
    bool madeFor = false;
    ShownQuoteDate date;
  } shownToday_;
  // The quotes output 4 left out: their update column holds no date, which no client reads.
  int quotesLeftOut_ = 0;
  // Whether any output line leaves the usual form: the outputs then have lines of their own.
  bool formsChosen_ = false;
  bool historyOn_ = false;
  TickerSpaces tickerSpaces_ = TickerSpaces::kept;
  bool stocksFound_ = false;
  bool stopped_ = false;
  // Every output that is on and the history when kept are open, as they stay.
  bool filesOpen_ = false;
  int quotesConverted_ = 0;
};

}  // namespace tkrx
