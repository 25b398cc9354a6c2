/*
 * Builds the text of a first TKRX.INI from a table that pairs each setting with an explanation and
 * a value. The heading comes first, then two lines for each entry, in table order. The keys come
 * from keyOf, the settings module's own lookup, so their spelling is not repeated here.
 */
#include "app/starter_settings.h"

#include <array>
#include <string_view>

#include "app/settings.h"

namespace tkrx {
namespace {

// The member pointer stands for the key. An empty value leaves the key with nothing after its =,
// which the reader takes as the default without a note.
struct StarterLine {
  FixedText Settings::*field;
  std::string_view comment;
  std::string_view value;
  // Written as a comment: a key whose file the starter does not make.
  bool commentedOut = false;
};

constexpr std::string_view heading[] = {
    "; One setting a line: the key from column 1, the value right after the =.",
    "; Lines starting with ; or # are comments. tkrx --check tells what a run does.",
};

// One entry for each field of Settings. A new field needs an entry and a higher count: a count too
// high for the list would leave an entry with a null member pointer for keyOf.
const std::array<StarterLine, 13> starterLines{{
    {&Settings::inputName, "The saved quote report to read (no default).", "QUOTES.TXT"},
    {&Settings::output1Name, "The Quicken price file, or NONE (the default).", "PRICES.PRN"},
    {&Settings::output2Name, "The spreadsheet file, or NONE (the default).", "QUOTES.CSV"},
    {&Settings::output3Name, "The MetaStock file, or NONE (the default).", "METASTK.TXT"},
    {&Settings::period, "The period letter of the MetaStock lines (default D).", "D"},
    {&Settings::removeSpaces, "YES removes one inner blank from tickers (default NO).", "NO"},
    {&Settings::history,
     "YES appends every quote to CHISTORY.TXT, NEW only those it lacks (default NO).", "NO"},
    {&Settings::dateFormat,
     "Dates of outputs 1 to 3: MM/DD/YY (when empty), YYYY-MM-DD or MM/DD/YYYY.", ""},
    {&Settings::decimalMark, "Output 2 with . (when empty) or with , and ; between fields.", ""},
    {&Settings::output4Name, "Price lines for ledger, hledger or beancount, or NONE (default).",
     "NONE"},
    {&Settings::priceFormat, "The price lines' form: LEDGER (when empty) or BEANCOUNT.", ""},
    {&Settings::currency, "The prices' commodity, 1 to 7 characters (USD when empty).", ""},
    {&Settings::tickerMap, "A file of TICKER=COMMODITY lines naming output 4's tickers.",
     "TICKERS.MAP", true},
}};

constexpr std::string_view lineEnd = "\r\n";

}  // namespace

std::string starterSettings() {
  std::string text;
  for (const std::string_view line : heading) {
    text += std::string(line) + std::string(lineEnd);
  }
  for (const StarterLine& line : starterLines) {
    text += "; " + std::string(line.comment) + std::string(lineEnd);
    // The key already ends in =, so the value follows directly, as the reader requires. The last
    // entry gives ;TICKER MAP=TICKERS.MAP, which is read as a comment until the semicolon is
    // removed.
    text += std::string(line.commentedOut ? ";" : "") + std::string(keyOf(line.field)) +
            std::string(line.value) + std::string(lineEnd);
  }
  return text;
}

}  // namespace tkrx
