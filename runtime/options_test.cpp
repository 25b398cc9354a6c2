/*
 * Feeds command lines to parseOptions and compares the resulting Options or UsageError with what
 * is expected, then tests the note on ignored words and the texts of --help and --version on their
 * own. The command-line tests go through parsed, which builds an argv from a list of words. Tables
 * of cases drive them, some as parameterised suites and some as loops within one test. Many
 * command lines are parsed in one process, so parseOptions must start afresh on each call. Error
 * messages are compared in full, so a change of wording in the parser has to be made here too.
 */
#include "runtime/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tkrx {
namespace {

// Parses a command line given as its words after the program's name.
std::variant<Options, UsageError> parsed(std::vector<std::string> words) {
  // The program's name takes argv[0], which option parsing skips; without it the first word of a
  // case would be lost.
  words.insert(words.begin(), "tkrx");
  // The pointers lead into the strings of words, so words must not grow or shrink once this loop
  // has begun. The text has to be writable because parseOptions takes char**, hence data() on
  // strings that are not const.
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  // argv ends with a null pointer as main's does, and argc does not count it: for {"-q"} argc is 2
  // and argv has 3 entries.
  argv.push_back(nullptr);
  // words and argv are gone after the return, so the result has to own its text, as the
  // std::string members of Options and UsageError do. A view or pointer into argv would dangle in
  // the tests.
  return parseOptions(static_cast<int>(words.size()), argv.data());
}

// One command line that must parse. words is the input without the program's name; operands is
// what must be left in Options::words once the options are taken out.
struct OptionsCase {
  const char* name;
  std::vector<std::string> words;
  Options::Action action;
  Options::Verbosity verbosity;
  std::optional<std::string> directory;
  std::vector<std::string> operands;
};

// googletest finds this overload by the argument's namespace and shows the case by its name in its
// output, rather than as the raw bytes of the struct.
void PrintTo(const OptionsCase& c, std::ostream* out) {
  *out << c.name;
}

class ParseOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptionsTest, ReadsTheOptions) {
  const auto result = parsed(GetParam().words);
  const Options* options = std::get_if<Options>(&result);
  // The message after << is evaluated only when the assertion fails, and then the variant holds a
  // UsageError, so std::get does not throw. The assertion also ends the test before the null
  // pointer is used.
  ASSERT_NE(options, nullptr) << std::get<UsageError>(result).message;
  EXPECT_EQ(options->action, GetParam().action);
  EXPECT_EQ(options->verbosity, GetParam().verbosity);
  EXPECT_EQ(options->directory, GetParam().directory);
  EXPECT_EQ(options->words, GetParam().operands);
}

using Action = Options::Action;
using Verbosity = Options::Verbosity;

// Some cases fix a choice between readings: a lone "-" is a word, --help wins although --version
// comes first, --dir is enough for --directory, and -vq ends as quiet because q is the later
// letter. The lambda at the end makes each case's name part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptionsTest,
    testing::Values(
        OptionsCase{"Nothing", {}, Action::run, Verbosity::normal, std::nullopt, {}},
        OptionsCase{"WordsStayWords",
                    {"a,b", "/X", "-"},
                    Action::run,
                    Verbosity::normal,
                    std::nullopt,
                    {"a,b", "/X", "-"}},
        OptionsCase{"ShortHelp", {"-h"}, Action::showHelp, Verbosity::normal, std::nullopt, {}},
        OptionsCase{"HelpWinsOverVersion",
                    {"--version", "--help"},
                    Action::showHelp,
                    Verbosity::normal,
                    std::nullopt,
                    {}},
        OptionsCase{"Version", {"-V"}, Action::showVersion, Verbosity::normal, std::nullopt, {}},
        OptionsCase{"DirectoryAsNextWord",
                    {"-C", "sub dir"},
                    Action::run,
                    Verbosity::normal,
                    "sub dir",
                    {}},
        OptionsCase{"DirectoryJoined", {"-Csub"}, Action::run, Verbosity::normal, "sub", {}},
        OptionsCase{"LongDirectory",
                    {"--directory=/tmp", "x"},
                    Action::run,
                    Verbosity::normal,
                    "/tmp",
                    {"x"}},
        OptionsCase{
            "AbbreviatedLongOption", {"--dir", "/tmp"}, Action::run, Verbosity::normal, "/tmp", {}},
        OptionsCase{"LastOfQuietAndVerboseCounts",
                    {"-q", "--verbose"},
                    Action::run,
                    Verbosity::verbose,
                    std::nullopt,
                    {}},
        OptionsCase{"GroupedLetters", {"-vq"}, Action::run, Verbosity::quiet, std::nullopt, {}},
        OptionsCase{"OptionsAfterWords",
                    {"a", "-q", "b"},
                    Action::run,
                    Verbosity::quiet,
                    std::nullopt,
                    {"a", "b"}},
        OptionsCase{"DoubleDashEndsOptions",
                    {"--", "-q"},
                    Action::run,
                    Verbosity::normal,
                    std::nullopt,
                    {"-q"}}),
    [](const testing::TestParamInfo<OptionsCase>& test) { return test.param.name; });

// A command line that must be refused, with the whole message expected, including the pointer to
// --help.
struct UsageErrorCase {
  const char* name;
  std::vector<std::string> words;
  std::string message;
};

void PrintTo(const UsageErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class UsageErrorTest : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(UsageErrorTest, NamesTheOptionAndPointsToHelp) {
  const auto result = parsed(GetParam().words);
  const UsageError* error = std::get_if<UsageError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message, GetParam().message);
}

// The message names the option itself, not the word it stood in: -qx is reported as '-x', and
// --colour=no without its value. --ver fits both --version and --verbose, so it is refused as
// unknown instead of one being picked.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrorTest,
    testing::Values(
        UsageErrorCase{"UnknownLetter", {"-x"}, "unknown option '-x'; try 'tkrx --help'"},
        UsageErrorCase{"UnknownLetterInAGroup", {"-qx"}, "unknown option '-x'; try 'tkrx --help'"},
        UsageErrorCase{
            "UnknownLongOption", {"--colour=no"}, "unknown option '--colour'; try 'tkrx --help'"},
        UsageErrorCase{
            "AmbiguousAbbreviation", {"--ver"}, "unknown option '--ver'; try 'tkrx --help'"},
        UsageErrorCase{
            "MissingDirectory", {"-C"}, "option '-C' needs a directory; try 'tkrx --help'"},
        UsageErrorCase{"MissingLongDirectory",
                       {"-q", "--directory"},
                       "option '--directory' needs a directory; try 'tkrx --help'"},
        UsageErrorCase{"UnknownExportFormat",
                       {"--export=xml"},
                       "option '--export' takes csv, ledger, beancount, json or jsonl, not 'xml'; "
                       "try 'tkrx --help'"},
        UsageErrorCase{"MissingExportFormat",
                       {"--export"},
                       "option '--export' needs a format; try 'tkrx --help'"},
        UsageErrorCase{"ValueForAFlag",
                       {"--quiet=yes"},
                       "option '--quiet' takes no value; try 'tkrx --help'"}),
    [](const testing::TestParamInfo<UsageErrorCase>& test) { return test.param.name; });

// A command line that names a quote file. Each one must also hold the single word "word", which
// the test expects to find alone in Options::words.
struct InputCase {
  const char* name;
  std::vector<std::string> words;
  std::string input;
};

void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}

class InputOptionTest : public testing::TestWithParam<InputCase> {};

TEST_P(InputOptionTest, NamesTheQuoteFileOfTheRun) {
  const auto result = parsed(GetParam().words);
  const Options* options = std::get_if<Options>(&result);
  ASSERT_NE(options, nullptr) << std::get<UsageError>(result).message;
  EXPECT_EQ(options->input, GetParam().input);
  // Shows that the file name was taken as the option's value and not left among the words as well.
  EXPECT_EQ(options->words, std::vector<std::string>{"word"});
}

// The last case is exactly inputNameWidth long, 60 characters, and must still pass; the test of
// unusable names below tries 61.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, InputOptionTest,
    testing::Values(
        InputCase{"AsNextWord", {"-i", "my quotes.txt", "word"}, "my quotes.txt"},
        InputCase{"Joined", {"word", "-iq.txt"}, "q.txt"},
        InputCase{"Long", {"--input=../Q.TXT", "word"}, "../Q.TXT"},
        InputCase{"LastOneCounts", {"-i", "a", "--input", "b", "word"}, "b"},
        InputCase{"SixtyCharacters", {"-i", std::string(60, 'q'), "word"}, std::string(60, 'q')}),
    [](const testing::TestParamInfo<InputCase>& test) { return test.param.name; });

// The parameterised tests run under CommandLines/InputOptionTest, so a plain TEST can use the same
// suite name without a clash of fixtures.
TEST(InputOptionTest, WithoutItTheSettingsNameTheQuoteFile) {
  const auto result = parsed({"-q"});
  EXPECT_EQ(std::get<Options>(result).input, std::nullopt);
}

// "--input=" and an empty next word count as no name at all and get the same message as an option
// at the end of the line.
TEST(InputOptionTest, AMissingEmptyOrOverlongNameIsAUsageError) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-i"}, "option '-i' needs a file name; try 'tkrx --help'"},
      {{"--input"}, "option '--input' needs a file name; try 'tkrx --help'"},
      {{"--input="}, "option '--input' needs a file name; try 'tkrx --help'"},
      {{"-i", ""}, "option '-i' needs a file name; try 'tkrx --help'"},
      {{"-i", std::string(61, 'q')},
       "the file name of '-i' is longer than 60 characters; try 'tkrx --help'"},
  };
  for (const auto& [words, message] : cases) {
    // Adds the last word of the case to a failure's output, as the loop gives the cases no names.
    // back() needs at least one word in each case.
    SCOPED_TRACE(words.back());
    const auto result = parsed(words);
    const UsageError* error = std::get_if<UsageError>(&result);
    // A failure here leaves the whole test, so the cases after it are not tried.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, message);
  }
}

// The note is expected although verbosity stays at normal: the function goes by the words and the
// input, and whether to show the note is left to its caller.
TEST(IgnoredWordsNoteTest, NamesTheWordsAndWhereTheQuoteFileComesFrom) {
  Options options;
  EXPECT_EQ(ignoredWordsNote(options), std::nullopt);
  options.words = {"myquotes.txt", "a b"};
  EXPECT_EQ(ignoredWordsNote(options),
            "ignored on the command line: 'myquotes.txt' 'a b'; the quote file is the one "
            "INPUT FILE= in TKRX.INI names, or -i FILE");
  // Only the second half of the note changes; the ignored words stay quoted and in their order.
  options.input = "q.txt";
  EXPECT_EQ(ignoredWordsNote(options),
            "ignored on the command line: 'myquotes.txt' 'a b'; the quote file is q.txt, as -i "
            "names it");
}

// The format is read in any mix of upper and lower case. When --help or --version takes the
// action, the format given beside it is still stored, as the last two cases show.
TEST(ExportOptionTest, NamesTheFormatAndGivesWayToHelpAndVersion) {
  struct Case {
    std::vector<std::string> words;
    Action action;
    ExportFormat format;
  };
  // Case is spelled out in each entry so that the braces form an initializer_list, which lives
  // until the loop ends; c can therefore be a reference.
  for (const Case& c : {
           Case{{"--export=csv"}, Action::exportHistory, ExportFormat::csv},
           Case{{"--export=CSV"}, Action::exportHistory, ExportFormat::csv},
           Case{{"--export=Ledger"}, Action::exportHistory, ExportFormat::ledger},
           Case{{"--export", "ledger"}, Action::exportHistory, ExportFormat::ledger},
           Case{{"-C", "d", "--exp=beancount"}, Action::exportHistory, ExportFormat::beancount},
           Case{{"--export=csv", "--help"}, Action::showHelp, ExportFormat::csv},
           Case{{"--version", "--export=ledger"}, Action::showVersion, ExportFormat::ledger},
       }) {
    const auto result = parsed(c.words);
    const Options* options = std::get_if<Options>(&result);
    ASSERT_NE(options, nullptr) << std::get<UsageError>(result).message;
    EXPECT_EQ(options->action, c.action) << c.words.front();
    EXPECT_EQ(options->exportFormat, c.format) << c.words.front();
  }
}

// Only the comma separates tickers: "xyz,BRK A" gives two, and the space inside the second is
// kept.
TEST(ChartOptionTest, TickersUpperCasedWithTheFileAndTheHeight) {
  const auto result = parsed({"--chart=xyz,BRK A", "--svg", "x.svg", "--height=12"});
  const Options* options = std::get_if<Options>(&result);
  ASSERT_NE(options, nullptr) << std::get<UsageError>(result).message;
  EXPECT_EQ(options->action, Action::drawChart);
  EXPECT_EQ(options->chartTickers, (std::vector<std::string>{"XYZ", "BRK A"}));
  EXPECT_EQ(options->svgFile, "x.svg");
  EXPECT_EQ(options->chartHeight, 12);
  // If this line were refused, std::get would throw and googletest would report the test as
  // failed.
  EXPECT_EQ(std::get<Options>(parsed({"--chart=T", "-h"})).action, Action::showHelp);
}

// An empty ticker is refused wherever it stands: alone, between two commas or after the last one.
// Height 5 lies just under fewestHeightRows, and 12x shows that a number with anything behind it
// does not count. --chart and --export exclude each other in either order.
TEST(ChartOptionTest, WhatCannotBeDrawnIsAUsageError) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--chart="}, "option '--chart' takes TICKER[,TICKER...], not ''"},
      {{"--chart=A,,B"}, "option '--chart' takes TICKER[,TICKER...], not 'A,,B'"},
      {{"--chart=A,"}, "option '--chart' takes TICKER[,TICKER...], not 'A,'"},
      {{"--chart"}, "option '--chart' needs a ticker"},
      {{"--svg=x.svg"}, "option '--svg' needs --chart=TICKER"},
      {{"--chart=A", "--svg="}, "option '--svg' needs a file name"},
      {{"--height=10"}, "option '--height' needs --chart=TICKER"},
      {{"--chart=A", "--height=5"},
       "option '--height' takes a number of rows from 6 to 1000, "
       "not '5'"},
      {{"--chart=A", "--height=12x"},
       "option '--height' takes a number of rows from 6 to 1000, "
       "not '12x'"},
      {{"--chart=A", "--export=csv"}, "options '--chart' and '--export' go one at a time"},
      {{"--export=csv", "--chart=A"}, "options '--chart' and '--export' go one at a time"},
  };
  for (const auto& [words, message] : cases) {
    SCOPED_TRACE(words.back());
    const auto result = parsed(words);
    const UsageError* error = std::get_if<UsageError>(&result);
    ASSERT_NE(error, nullptr);
    // The table leaves out the ending shared by all its messages, and it is added here.
    EXPECT_EQ(error->message, message + "; try 'tkrx --help'");
  }
}

// The days and tickers are accepted only beside --export or --chart; alone they are an error. A
// date must exist in the calendar, not just have the right shape, so 1994-02-30 is refused.
TEST(ChoiceOptionTest, DaysAndTickersOfTheExportOrTheChart) {
  const auto result =
      parsed({"--export=json", "--from=1994-03-15", "--to", "2026-12-31", "--ticker=ibm,BRK A"});
  const Options* options = std::get_if<Options>(&result);
  ASSERT_NE(options, nullptr) << std::get<UsageError>(result).message;
  EXPECT_EQ(options->exportFormat, ExportFormat::json);
  EXPECT_EQ(options->filter.from, (HistoryDate{1994, 3, 15}));
  EXPECT_EQ(options->filter.to, (HistoryDate{2026, 12, 31}));
  EXPECT_EQ(options->filter.tickers, (std::vector<std::string>{"IBM", "BRK A"}));
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--export=csv", "--from=1994-02-30"},
       "option '--from' takes a date YYYY-MM-DD, not '1994-02-30'"},
      {{"--chart=A", "--to=03/15/94"}, "option '--to' takes a date YYYY-MM-DD, not '03/15/94'"},
      {{"--export=csv", "--ticker="}, "option '--ticker' takes TICKER[,TICKER...], not ''"},
      {{"--export=csv", "--ticker=A,"}, "option '--ticker' takes TICKER[,TICKER...], not 'A,'"},
      {{"--ticker=A"}, "option '--ticker' needs --export or --chart"},
      {{"--to=2026-01-01"}, "option '--to' needs --export or --chart"},
  };
  for (const auto& [words, message] : cases) {
    SCOPED_TRACE(words.back());
    const auto error = parsed(words);
    ASSERT_TRUE(std::holds_alternative<UsageError>(error));
    EXPECT_EQ(std::get<UsageError>(error).message, message + "; try 'tkrx --help'");
  }
}

// Of --check, --init and --export the first one given sets the action and the later ones are
// passed over without an error, unlike --chart with --export. --help and --version win even when
// they come last.
TEST(CheckAndInitOptionTest, TheFirstCountsAndHelpAndVersionComeFirst) {
  const std::pair<std::vector<std::string>, Action> cases[] = {
      {{"--check"}, Action::check},
      {{"-C", "d", "-i", "q.txt", "--check"}, Action::check},
      {{"--init"}, Action::writeStarter},
      {{"--check", "--init"}, Action::check},
      {{"--init", "--export=csv"}, Action::writeStarter},
      {{"--export=csv", "--check"}, Action::exportHistory},
      {{"--check", "--help"}, Action::showHelp},
      {{"--init", "-V"}, Action::showVersion},
  };
  for (const auto& [words, action] : cases) {
    const auto result = parsed(words);
    const Options* options = std::get_if<Options>(&result);
    ASSERT_NE(options, nullptr) << std::get<UsageError>(result).message;
    // Prints the whole command line on failure, since several cases share their first or last
    // word.
    EXPECT_EQ(options->action, action) << testing::PrintToString(words);
  }
  const auto given = parsed({"--check=yes"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(given));
  EXPECT_EQ(std::get<UsageError>(given).message,
            "option '--check' takes no value; try 'tkrx --help'");
}

// The version text must match to the last character, newline included. The usage text is only
// searched for pieces, so it can be reworded freely as long as these names stay in it.
TEST(OptionTextsTest, VersionAndUsage) {
  EXPECT_EQ(versionText(), "tkrx 3.0\n");
  const std::string usage = usageText();
  for (const char* option :
       {"--directory=DIR", "--input=FILE", "--quiet", "--verbose", "--help", "--version",
        "--export=FORMAT", "--check", "--init", "--chart=TICKER", "--svg=FILE", "--height=N",
        "TKRX.INI", "TKRX.HLP", "130", "HISTORY=", "REMOVE SPACES=", "CURRENCY="}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace tkrx
