#include "runtime/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace tkrx {
namespace {

struct WordCase {
  const char* name;
  const char* line;
  int words;
};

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
  std::array<char*, 4> argv{const_cast<char*>("tkrx"), const_cast<char*>("a b"),
                            const_cast<char*>("\"c"), const_cast<char*>("d\"")};
  EXPECT_EQ(commandLineOf(static_cast<int>(argv.size()), argv.data()), "a b \"c d\"");
  EXPECT_EQ(commandWordCount(commandLineOf(static_cast<int>(argv.size()), argv.data())), 3);
  EXPECT_EQ(commandLineOf(1, argv.data()), "");
}

}  // namespace
}  // namespace tkrx
