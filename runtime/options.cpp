/*
 * Turns the command line into an Options value, or into a UsageError with one finished message.
 * parseOptions lets getopt_long split the words, checks each value as it comes and returns at the
 * first bad one. Only after the last option does chartMisuse look at combinations, so their order
 * on the command line does not matter. The table optionNames feeds both getopt_long and the
 * messages, and its letters are the values the scan returns. The remaining functions write the
 * help, the version and the note on ignored words.
 */
#include "runtime/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/program_version.h"
#include "values/text_functions.h"

namespace tkrx {
namespace {

// Added by usageError to each problem, so the problem texts carry no closing punctuation.
constexpr std::string_view helpPointer = "; try 'tkrx --help'";

struct OptionName {
  char letter;
  const char* longName;
  // What the option's value is, for the message when it is missing; empty when it takes none.
  std::string_view argument;
};

// The options without a short form: their letters are no characters a short option can be.
constexpr char exportLetter = '\x01';
constexpr char checkLetter = '\x02';
constexpr char initLetter = '\x03';

// The chart's.
constexpr char chartLetter = '\x1c';
constexpr char svgLetter = '\x1d';
constexpr char heightLetter = '\x1e';
// And the choice of days and tickers.
constexpr char fromLetter = '\x1f';
constexpr char toLetter = '\x7f';
constexpr char tickerLetter = '\x18';

// Each letter must be unique, since optionLettered takes the first match, and needs its own case
// in parseOptions, or the option is refused as unknown. An empty argument text also tells
// getopt_long that the option takes no value. The short forms must agree with shortOptions below,
// where a colon follows C and i.
constexpr std::array<OptionName, 15> optionNames{{
    {'C', "directory", "a directory"},
    {'i', "input", "a file name"},
    {'q', "quiet", {}},
    {'v', "verbose", {}},
    {'h', "help", {}},
    {'V', "version", {}},
    {exportLetter, "export", "a format"},
    {checkLetter, "check", {}},
    {initLetter, "init", {}},
    {chartLetter, "chart", "a ticker"},
    {svgLetter, "svg", "a file name"},
    {heightLetter, "height", "a number of rows"},
    {fromLetter, "from", "a date"},
    {toLetter, "to", "a date"},
    {tickerLetter, "ticker", "a ticker"},
}};

// A leading ':' makes a missing argument ':' rather than '?'.
constexpr const char* shortOptions = ":C:i:qvhV";

// getopt_long reads up to an all-zero entry, so the array has one element more than there are
// names and leaves it zeroed. The null flag pointer makes the scan return the entry's letter.
const std::array<option, optionNames.size() + 1> longOptions = [] {
  std::array<option, optionNames.size() + 1> options{};
  for (std::size_t n = 0; n < optionNames.size(); ++n) {
    options[n] = {optionNames[n].longName,
                  optionNames[n].argument.empty() ? no_argument : required_argument, nullptr,
                  optionNames[n].letter};
  }
  return options;
}();

// Returns null for a letter outside the table, by which refused tells unknown options from known
// ones. The callers that dereference the result at once pass letters the table holds.
const OptionName* optionLettered(int letter) {
  const auto found =
      std::find_if(optionNames.begin(), optionNames.end(),
                   [letter](const OptionName& name) { return name.letter == letter; });
  return found == optionNames.end() ? nullptr : &*found;
}

// The parts are only viewed, and copied here, so temporaries such as a std::to_string result live
// long enough in the call.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    text += part;
  }
  return text;
}

// The option as it was typed: the long form when the word was one.
std::string typedName(const OptionName& name, std::string_view word) {
  // An abbreviated "--dir" without its value is named in full as "--directory". In a bundle such
  // as "-qC" the word has one dash, and only the letter at fault is named: "-C".
  if (word.starts_with("--")) {
    return joined({"--", name.longName});
  }
  return joined({"-", std::string_view(&name.letter, 1)});
}

UsageError usageError(std::initializer_list<std::string_view> problem) {
  return {joined(problem) + std::string(helpPointer)};
}

UsageError missingArgument(const OptionName& name, std::string_view word) {
  return usageError({"option '", typedName(name, word), "' needs ", name.argument});
}

// getopt_long's '?': an option it does not know, or a known long one given a value.
UsageError refused(int letter, std::string_view word) {
  // The letter is what getopt_long left in optopt. For "--quiet=x" that is 'q', which is in the
  // table, so the option is known and only its value is wrong.
  if (const OptionName* name = optionLettered(letter)) {
    return usageError({"option '--", name->longName, "' takes no value"});
  }
  if (letter != 0) {
    // The view needs a char to point at, and letter is an int.
    const char typed = static_cast<char>(letter);
    return usageError({"unknown option '-", std::string_view(&typed, 1), "'"});
  }
  // A letter of 0 stands for an unknown long option, so the name comes from the word itself,
  // without any value: "--foo=3" is reported as "--foo".
  return usageError({"unknown option '", word.substr(0, word.find('=')), "'"});
}

// The tickers of --chart and --ticker: TICKER[,TICKER...], none of them empty.
std::optional<std::vector<std::string>> tickersOf(std::string_view list) {
  std::vector<std::string> tickers;
  for (;;) {
    // Without a further comma, find gives npos and the ticker is the whole rest. "IBM,XYZ" yields
    // IBM, drops four characters, then yields XYZ, whose size equals that of the rest, and the
    // loop ends. "IBM," leaves an empty rest and is refused, as are an empty list and ",IBM".
    const std::string_view ticker = list.substr(0, list.find(','));
    if (ticker.empty()) {
      return std::nullopt;
    }
    // Stored in upper case, so --ticker=ibm asks for IBM. Repeated tickers are kept as they come.
    tickers.push_back(upperText(ticker).str());
    if (ticker.size() == list.size()) {
      return tickers;
    }
    list.remove_prefix(ticker.size() + 1);
  }
}

std::optional<int> heightOf(std::string_view text) {
  int rows = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
  // from_chars reports an error for empty text, a leading blank or plus sign, and a number too
  // large for an int. It stops quietly at the x of "20x", so the end is compared as well. Negative
  // numbers parse but fall below the lower limit.
  if (error != std::errc() || end != text.data() + text.size() || rows < fewestHeightRows ||
      rows > mostHeightRows) {
    return std::nullopt;
  }
  return rows;
}

// Only --chart draws, --svg and --height say how, and the export is another action; the days
// and tickers are chosen of one of them.
std::optional<UsageError> chartMisuse(const Options& options, bool exporting) {
  const QuoteFilter& filter = options.filter;
  // A filter has nothing to choose from unless quotes are exported or drawn. If several filter
  // options were given, the message names one, in the order from, to, ticker.
  if (!exporting && options.chartTickers.empty() &&
      (filter.from || filter.to || !filter.tickers.empty())) {
    return usageError({"option '--",
                       filter.from ? "from"
                       : filter.to ? "to"
                                   : "ticker",
                       "' needs --export or --chart"});
  }
  // An empty list can only mean that --chart was not given, since tickersOf refuses a list without
  // tickers.
  if (options.chartTickers.empty()) {
    if (options.svgFile) {
      return usageError({"option '--svg' needs --chart=TICKER"});
    }
    if (options.chartHeight) {
      return usageError({"option '--height' needs --chart=TICKER"});
    }
    return std::nullopt;
  }
  // Reached only with chart tickers, so both actions were asked for, in whichever order.
  if (exporting) {
    return usageError({"options '--chart' and '--export' go one at a time"});
  }
  return std::nullopt;
}

}  // namespace

// For an option with a value that is given twice, the last value counts. Among the actions --help
// wins over all, then --version, then the first typed of --check, --init, --export and --chart.
// Words that are no options are no error here: they are collected for ignoredWordsNote.
std::variant<Options, UsageError> parseOptions(int argc, char** argv) {
  Options options;
  // Kept beside options.action, which can stay at help or check although --export was given too;
  // chartMisuse has to know of it all the same.
  bool exporting = false;
  // The messages are the program's own; a fresh scan each call.
  opterr = 0;
  // 0 rather than 1, because glibc then also resets what it keeps between calls, such as its place
  // within a bundle of short options.
  optind = 0;
  for (;;) {
    const int letter = getopt_long(argc, argv, shortOptions, longOptions.data(), nullptr);
    if (letter == -1) {
      break;
    }
    const std::string_view word = optind > 0 && optind <= argc ? argv[optind - 1] : "";
    switch (letter) {
      case 'C':
        options.directory = optarg;
        break;
      case 'i':
        // An empty name would read as no name at all, and a longer one would be cut.
        if (*optarg == '\0') {
          return missingArgument(*optionLettered('i'), word);
        }
        if (std::string_view(optarg).size() > inputNameWidth) {
          return usageError({"the file name of '", typedName(*optionLettered('i'), word),
                             "' is longer than ", std::to_string(inputNameWidth), " characters"});
        }
        options.input = optarg;
        break;
      case 'q':
        options.verbosity = Options::Verbosity::quiet;
        break;
      case 'v':
        options.verbosity = Options::Verbosity::verbose;
        break;
      case 'h':
        options.action = Options::Action::showHelp;
        break;
      case 'V':
        // Keeps "-h -V" at the help, while "-V -h" gets there because 'h' sets its action without
        // asking.
        if (options.action != Options::Action::showHelp) {
          options.action = Options::Action::showVersion;
        }
        break;
      case exportLetter: {
        // Any letter case, as every value of TKRX.INI takes.
        std::string name(optarg);
        // Plain ASCII folding, independent of the locale, so "CSV" and "Csv" both become "csv"
        // before the lookup.
        std::ranges::transform(name, name.begin(), [](char c) {
          return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        const std::optional<ExportFormat> format = exportFormatNamed(name);
        if (!format) {
          return usageError(
              {"option '--export' takes ", exportFormatNames, ", not '", optarg, "'"});
        }
        options.exportFormat = *format;
        exporting = true;
        // After "--check --export=csv" the action stays check, but the format is still checked and
        // stored.
        if (options.action == Options::Action::run) {
          options.action = Options::Action::exportHistory;
        }
        break;
      }
      case chartLetter: {
        std::optional<std::vector<std::string>> tickers = tickersOf(optarg);
        if (!tickers) {
          return usageError({"option '--chart' takes TICKER[,TICKER...], not '", optarg, "'"});
        }
        options.chartTickers = std::move(*tickers);
        // After an --export the action is no longer run and stays as it is; chartMisuse then
        // refuses the pair.
        if (options.action == Options::Action::run) {
          options.action = Options::Action::drawChart;
        }
        break;
      }
      case svgLetter:
        if (*optarg == '\0') {
          return missingArgument(*optionLettered(svgLetter), word);
        }
        options.svgFile = optarg;
        break;
      case heightLetter:
        options.chartHeight = heightOf(optarg);
        // heightOf gives nothing both for text that is no number and for one out of range, so one
        // message covers both.
        if (!options.chartHeight) {
          return usageError({"option '--height' takes a number of rows from ",
                             std::to_string(fewestHeightRows), " to ",
                             std::to_string(mostHeightRows), ", not '", optarg, "'"});
        }
        break;
      case checkLetter:
      case initLetter:
        // As --export: the first of them counts, and --help or --version over any.
        if (options.action == Options::Action::run) {
          options.action =
              letter == checkLetter ? Options::Action::check : Options::Action::writeStarter;
        }
        break;
      case fromLetter:
      case toLetter: {
        // A reference to the field that the option fills, so both dates share one check and one
        // message.
        std::optional<HistoryDate>& day =
            letter == fromLetter ? options.filter.from : options.filter.to;
        day = isoDateNamed(optarg);
        if (!day) {
          return usageError({"option '", typedName(*optionLettered(letter), word),
                             "' takes a date YYYY-MM-DD, not '", optarg, "'"});
        }
        break;
      }
      case tickerLetter: {
        std::optional<std::vector<std::string>> tickers = tickersOf(optarg);
        if (!tickers) {
          return usageError({"option '--ticker' takes TICKER[,TICKER...], not '", optarg, "'"});
        }
        options.filter.tickers = std::move(*tickers);
        break;
      }
      case ':':
        // getopt_long has put the letter of the option that lacks its value into optopt. Only
        // options from the table can need one, so the lookup finds it.
        return missingArgument(*optionLettered(optopt), word);
      default:
        return refused(optopt, word);
    }
  }
  // getopt_long normally moves the words that are no options behind the others, so that argv holds
  // just those from optind on. The min keeps the start of the range from passing its end.
  options.words.assign(argv + std::min(optind, argc), argv + argc);
  // Needs the complete options: --svg typed before --chart is valid, which could not be known
  // inside the loop.
  if (std::optional<UsageError> misuse = chartMisuse(options, exporting)) {
    return *misuse;
  }
  return options;
}

// Gives nothing when no word was left over. Otherwise each word is quoted, so one with blanks
// stays recognisable, and the note ends by saying where the quote file's name comes from, since a
// bare file name is not read as input.
std::optional<std::string> ignoredWordsNote(const Options& options) {
  if (options.words.empty()) {
    return std::nullopt;
  }
  std::string note = "ignored on the command line:";
  for (const std::string& word : options.words) {
    note += " '" + word + "'";
  }
  // With -i the note can name the file itself; without it the settings have not been read here, so
  // it can only name the key.
  if (options.input) {
    return note + "; the quote file is " + *options.input + ", as -i names it";
  }
  return note + "; the quote file is the one INPUT FILE= in TKRX.INI names, or -i FILE";
}

// The text is fixed, so the limits 6 and 1000, the format names and the option list have to be
// changed here by hand when the constants or optionNames change. The raw string begins right after
// its parenthesis, so no blank line comes first, and it ends with a line end of its own.
std::string usageText() {
  return R"(Usage: tkrx [OPTION]...
Converts a stock quote report saved by CompuServe Information Manager into a Quicken
price file, a comma-separated file for a spreadsheet and a MetaStock file, and keeps
a history of the quotes, as TKRX.INI in the current directory says.

  -C, --directory=DIR  change to DIR first: TKRX.INI, relative file names and
                       HALT.DMP are taken from there
  -i, --input=FILE     read the quote file FILE instead of the one that
                       INPUT FILE= in TKRX.INI names, for this run
  -q, --quiet          without a terminal, write nothing to standard error at
                       a stop or on success: the exit status alone; on one,
                       no line below the window after the run
  -v, --verbose        without a terminal, name the words the command line
                       ignores, and end with a line saying how many quotes
                       went into which files, as a run on a terminal does
      --export=FORMAT  write CHISTORY.TXT to standard output as csv, ledger,
                       beancount, json or jsonl, each line once, with ISO
                       dates; touches no file and draws nothing (status 0
                       exported, 1 empty or missing, 2 a read error)
      --chart=TICKER[,TICKER...]
                       draw each ticker's last prices from CHISTORY.TXT: on a
                       terminal below the command, else as text COLUMNS wide
                       on standard output (status 1 for a ticker it lacks)
      --svg=FILE       with --chart, write the chart to FILE as SVG instead
      --height=N       with --chart, the chart's rows, 6 to 1000 (default 20,
                       or fewer to fit the terminal)
      --from=YYYY-MM-DD, --to=YYYY-MM-DD, --ticker=TICKER[,TICKER...]
                       with --export or --chart, only the quotes of these days
                       (both included) and tickers
      --check          tell what a run would do, one line for each file and
                       setting, and touch no file (status 0, 1 when it would
                       find no quote line, 2 with the stop it would come to)
      --init           write a starter TKRX.INI into the current directory (or
                       -C DIR), never over one that is there
  -h, --help           show this help and exit
  -V, --version        show the version and exit

Without a terminal on standard input or output nothing is drawn, every wait ends
at once, and the exit status tells the outcome:
  0    quotes were converted
  1    no quote line was found
  2    an error: settings, input file, output file or directory, a failed write,
       bad usage, a fatal error
  130  ended by Ctrl-C (SIGINT), 143 by SIGTERM, 129 by SIGHUP, after every line
       already converted was written whole
  141  --export whose reader went away (| head), as SIGPIPE would end it
Each stop writes "tkrx: MESSAGE" and its hint as "tkrx: HINT" to standard error.
On a terminal a run ends with status 255, or 0 when quit at the Ctrl-C prompt.

TKRX.INI holds one setting a line, the key from column 1, the value right after
the =; lines starting with ; or # are comments, and any other line is said:
  INPUT FILE=NAME       the saved quote report to read (no default)
  OUTPUT FILE1=NAME     the Quicken file; OUTPUT FILE2= the spreadsheet file,
                        OUTPUT FILE3= the MetaStock file; NONE (default) is off
  PERIOD=D              the period letter of the MetaStock lines (default D)
  REMOVE SPACES=NO      YES removes one inner blank from tickers
  HISTORY=NO            YES appends every quote to CHISTORY.TXT, NEW only the
                        quotes whose lines it does not hold yet
A name holds up to 60 characters. These keys are opt-in; without them the files
are as they always were:
  DATE FORMAT=          MM/DD/YY (when empty), YYYY-MM-DD or MM/DD/YYYY
  DECIMAL MARK=         . (when empty), or , with ; between output 2's fields
  OUTPUT FILE4=NAME     price lines for ledger or beancount, or NONE (default)
  PRICE FORMAT=         LEDGER (when empty) or BEANCOUNT
  CURRENCY=             the prices' commodity, 1 to 7 characters (default USD)
  TICKER MAP=NAME       a file of TICKER=COMMODITY lines (BRK A=BRK.A): the
                        commodities of output 4 and --export=ledger or beancount

F1 at a wait shows help from TKRX.HLP, looked for in the current directory, along
PATH, in the program's directory and in ../share/tkrx beside it.
)";
}

// One line with its own line end, ready to be written as it is.
std::string versionText() {
  return std::string(commandName) + " " + std::string(programVersion) + "\n";
}

}  // namespace tkrx
