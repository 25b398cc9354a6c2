/*
 * Runs afterRunText over a table of cases with one fixed prefix and compares the whole text,
 * newlines included.
 */
#include "runtime/after_run_text.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

struct WrapCase {
  const char* name;
  std::vector<std::string> lines;
  int columns;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase; a failure then shows the case's name.
void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.name;
}

class AfterRunTextTest : public testing::TestWithParam<WrapCase> {};

// The prefix is six characters long, so expected continuation rows begin with six blanks.
TEST_P(AfterRunTextTest, BreaksAtBlanksOnly) {
  EXPECT_EQ(afterRunText(GetParam().lines, "tkrx: ", GetParam().columns), GetParam().text);
}

// The two 13-column cases mark the limit: "tkrx: abc def" fills 13 exactly and stays whole, one
// letter more breaks it. Case names become part of the test names, so they must be unique and hold
// no blanks.
INSTANTIATE_TEST_SUITE_P(
    Lines, AfterRunTextTest,
    testing::Values(
        WrapCase{
            "FitsAsItIs", {"8 quotes written to A.PRN"}, 80, "tkrx: 8 quotes written to A.PRN\n"},
        // The summary of the example run, which the terminal used to break inside CHISTORY.TXT.
        WrapCase{"TheExampleSummary",
                 {"8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT; "
                  "CHISTORY.TXT held 8 of them already"},
                 80,
                 "tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT;\n"
                 "      CHISTORY.TXT held 8 of them already\n"},
        WrapCase{"ExactlyTheWidth", {"abc def"}, 13, "tkrx: abc def\n"},
        WrapCase{"OneOverTheWidth", {"abc defg"}, 13, "tkrx: abc\n      defg\n"},
        WrapCase{"AWordWiderThanTheTerminal",
                 {"to C:\\A\\VERY\\LONG\\NAME.TXT now"},
                 16,
                 "tkrx: to\n      C:\\A\\VERY\\LONG\\NAME.TXT\n      now\n"},
        WrapCase{"BlanksInARowStay", {"'A  B' is"}, 80, "tkrx: 'A  B' is\n"},
        WrapCase{"EachLineOnItsOwn", {"one", "two"}, 80, "tkrx: one\ntkrx: two\n"},
        WrapCase{"Nothing", {}, 80, ""}),
    [](const testing::TestParamInfo<WrapCase>& test) { return test.param.name; });

}  // namespace
}  // namespace tkrx
