/*
 * Pins down, case by case, what exitStatusOf and closingLine make of a RunOutcome. Two tables feed
 * two parameterised suites: the first gives the exit status of one outcome both with and without a
 * terminal, the second the last line said, or none. Each row builds its RunOutcome in place and
 * brings its own name and expected result, so a new rule is covered by adding a row. The cases
 * share only a constant list of output names, so their order does not matter.
 */
#include "runtime/run_outcome.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tkrx {
namespace {

// The tables fill the outcome with positional braces, so the order of RunOutcome's fields matters
// here too: end, exit status, quotes, output names, repeats.
struct StatusCase {
  const char* name;
  RunOutcome outcome;
  int headless;
  int terminal;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out) {
  *out << c.name;
}

class ExitStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatusTest, HeadlessTellsTheOutcomeATerminalRunEndsAsOnThePc) {
  EXPECT_EQ(exitStatusOf(GetParam().outcome, RunPlace::headless), GetParam().headless);
  EXPECT_EQ(exitStatusOf(GetParam().outcome, RunPlace::terminal), GetParam().terminal);
}

// An exited run hands on its carried status in both places, while the other ends give 255 on a
// terminal and 0, 1 or 2 without one. 130 and 143 follow the shell's custom of 128 plus the signal
// number, 2 and 15. The names become parts of test names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, ExitStatusTest,
    testing::Values(StatusCase{"Converted", {RunEnd::converted, 0, 0, {}}, 0, 255},
                    StatusCase{"NoQuotes", {RunEnd::noQuotes, 0, 0, {}}, 1, 255},
                    StatusCase{"Stopped", {RunEnd::stopped, 0, 0, {}}, 2, 255},
                    StatusCase{"Halted", {RunEnd::halted, 0, 0, {}}, 2, 255},
                    StatusCase{"QuitAtThePrompt", {RunEnd::exited, 0, 0, {}}, 0, 0},
                    StatusCase{"Interrupted", {RunEnd::exited, 130, 0, {}}, 130, 130},
                    StatusCase{"Terminated", {RunEnd::exited, 143, 0, {}}, 143, 143}),
    [](const testing::TestParamInfo<StatusCase>& test) { return test.param.name; });

struct ClosingCase {
  const char* name;
  RunOutcome outcome;
  QuoteTally tally;
  // nullopt means that nothing is said; an empty string would still be a line and would not
  // compare equal to it.
  std::optional<std::string> line;
};

void PrintTo(const ClosingCase& c, std::ostream* out) {
  *out << c.name;
}

class ClosingLineTest : public testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingLineTest, SaysHowTheRunEnded) {
  EXPECT_EQ(closingLine(GetParam().outcome, GetParam().tally), GetParam().line);
}

// The history stands last, as RunOutcome lists it; the case with repeats names it again as the
// file that held 6 of the 8 quotes.
const std::vector<std::string> allFour{"PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "CHISTORY.TXT"};

// The tally decides for a converted run and for a quit with status 0: untold gives nullopt. The
// signal statuses give their line even when the tally is untold, as for 130, and after 0 quotes,
// as for 129. Other carried statuses, 255 and 2 here, stay silent although quotes were converted.
// A count of 1 takes the singular.
INSTANTIATE_TEST_SUITE_P(
    Ends, ClosingLineTest,
    testing::Values(
        ClosingCase{
            "QuietSuccess", {RunEnd::converted, 0, 8, allFour}, QuoteTally::untold, std::nullopt},
        ClosingCase{"VerboseSuccess",
                    {RunEnd::converted, 0, 8, allFour},
                    QuoteTally::told,
                    "8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT"},
        ClosingCase{"RepeatsLeftOutOfTheHistory",
                    {RunEnd::converted, 0, 8, allFour, 6},
                    QuoteTally::told,
                    "8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT; "
                    "CHISTORY.TXT held 6 of them already"},
        ClosingCase{"OneQuoteTwoFiles",
                    {RunEnd::converted, 0, 1, {"SUB/U.CSV", "CHISTORY.TXT"}},
                    QuoteTally::told,
                    "1 quote written to SUB/U.CSV and CHISTORY.TXT"},
        ClosingCase{"EveryOutputOff",
                    {RunEnd::converted, 0, 3, {}},
                    QuoteTally::told,
                    "3 quotes converted, no output file is on"},
        ClosingCase{"NoQuotesSaysNothingMore",
                    {RunEnd::noQuotes, 0, 0, allFour},
                    QuoteTally::told,
                    std::nullopt},
        ClosingCase{"StopSaysNothingMore",
                    {RunEnd::stopped, 0, 0, allFour},
                    QuoteTally::told,
                    std::nullopt},
        ClosingCase{"CtrlC",
                    {RunEnd::exited, 130, 12, allFour},
                    QuoteTally::untold,
                    "stopped by Ctrl-C after 12 quotes"},
        ClosingCase{"Sigterm",
                    {RunEnd::exited, 143, 1, allFour},
                    QuoteTally::told,
                    "stopped by SIGTERM after 1 quote"},
        ClosingCase{"Sighup",
                    {RunEnd::exited, 129, 0, allFour},
                    QuoteTally::untold,
                    "stopped by SIGHUP after 0 quotes"},
        ClosingCase{"QuitTellsWhatWasWritten",
                    {RunEnd::exited, 0, 5, allFour},
                    QuoteTally::told,
                    "5 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT "
                    "before the stop"},
        ClosingCase{"QuitWithEveryOutputOff",
                    {RunEnd::exited, 0, 2, {}},
                    QuoteTally::told,
                    "2 quotes converted, no output file is on before the stop"},
        ClosingCase{
            "QuitBeforeAnyQuote", {RunEnd::exited, 0, 0, allFour}, QuoteTally::told, std::nullopt},
        ClosingCase{"QuietQuit", {RunEnd::exited, 0, 5, allFour}, QuoteTally::untold, std::nullopt},
        // (A)bort at the device-error prompt on a terminal: its window said why already.
        ClosingCase{"AbortSaysNothing",
                    {RunEnd::exited, 255, 890, allFour},
                    QuoteTally::told,
                    std::nullopt},
        ClosingCase{"FailedHeadlessSaysNothingMore",
                    {RunEnd::exited, 2, 3, allFour},
                    QuoteTally::told,
                    std::nullopt}),
    [](const testing::TestParamInfo<ClosingCase>& test) { return test.param.name; });

}  // namespace
}  // namespace tkrx
