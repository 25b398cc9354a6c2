#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/history_export.h"
#include "app/quote_filter.h"

namespace tkrx {

// The program's name on the command line, and on each line it writes to standard error.
inline constexpr std::string_view commandName = "tkrx";

// What the command line asks for.
struct Options {
  enum class Action { run, showHelp, showVersion, exportHistory, check, writeStarter, drawChart };
  // How much a run without a terminal writes to standard error.
  enum class Verbosity { quiet, normal, verbose };

  Action action = Action::run;
  Verbosity verbosity = Verbosity::normal;
  // The directory to change to first.
  std::optional<std::string> directory;
  // The quote file to read instead of the one INPUT FILE= names.
  std::optional<std::string> input;
  // What --export names.
  ExportFormat exportFormat = ExportFormat::csv;
  // What --chart, --svg and --height name: the tickers upper-cased, as TKRX.INI's values are.
  std::vector<std::string> chartTickers;
  std::optional<std::string> svgFile;
  std::optional<int> chartHeight;
  // What --from, --to and --ticker choose of the history, for the export and the chart.
  QuoteFilter filter;
  // The arguments that are not options, in their order.
  std::vector<std::string> words;
};

// The longest quote file name, as INPUT FILE= takes it.
inline constexpr std::size_t inputNameWidth = 60;

// The rows --height takes.
inline constexpr int fewestHeightRows = 6;
inline constexpr int mostHeightRows = 1000;

// A command line that cannot be used: one line that names the option and points to --help.
struct UsageError {
  std::string message;
};

// Reads the options as getopt_long does (options and words in any order, "--" ends the
// options); of -q and -v the last one counts. argv may be reordered.
std::variant<Options, UsageError> parseOptions(int argc, char** argv);

// What a run with -v says of the words it ignores, and where the quote file comes from
// instead; nothing when there are none.
std::optional<std::string> ignoredWordsNote(const Options& options);

// The text of --help and of --version.
std::string usageText();
std::string versionText();

}  // namespace tkrx
