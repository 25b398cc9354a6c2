/*
 * Checks the word count over a table of lines and the joining of arguments, then feeds a joined
 * line to the counter to show the two working together.
 */
#include "runtime/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tkrx {
namespace {

struct WordCase {
  const char* name;
  const char* line;
  int words;
};

// GoogleTest finds this function through the namespace of its argument and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const WordCase& c, std::ostream* out) {
  *out << c.name;
}

class CommandWordCountTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(CommandWordCountTest, SplitsAtBlanksAndCommasOutsideQuotes) {
  EXPECT_EQ(commandWordCount(GetParam().line), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandWordCountTest,
                         ::testing::Values(WordCase{"Empty", "", 0},
                                           WordCase{"OnlyBlanksAndCommas", " , ,", 0},
                                           WordCase{"OneWord", "a", 1},
                                           WordCase{"BlankAndComma", "a b,c", 3},
                                           WordCase{"RunsOfSeparators", " ,, a ,, b ", 2},
                                           WordCase{"QuotedBlank", "\"a b\" c", 2},
                                           WordCase{"QuotedComma", "\"a, b c\"", 1},
                                           WordCase{"QuotesInsideAWord", "a\"b c\"d e", 2},
                                           WordCase{"QuoteOpenToTheEnd", "\"open to the end", 1},
                                           WordCase{"Options", "/X /E=2", 2}));

TEST(CommandLineTest, ArgumentsAreJoinedWithBlanks) {
  const std::vector<std::string> arguments{"a b", "\"c", "d\""};
  EXPECT_EQ(commandLineOf(arguments), "a b \"c d\"");
  // Nothing quotes the blank in the first argument, so it splits there: a, b and "c d" are the 3
  // words.
  EXPECT_EQ(commandWordCount(commandLineOf(arguments)), 3);
  EXPECT_EQ(commandLineOf({}), "");
  // An empty argument still gets its separating blank, so the line starts with one.
  EXPECT_EQ(commandLineOf({"", "x"}), " x");
}

}  // namespace
}  // namespace tkrx
