#include "runtime/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tkrx {
namespace {

struct WordCase {
  const char* line;
  int words;
};

class CommandWordCountTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(CommandWordCountTest, SplitsAtBlanksAndCommasOutsideQuotes) {
  EXPECT_EQ(commandWordCount(GetParam().line), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandWordCountTest,
                         ::testing::Values(WordCase{"", 0}, WordCase{" , ,", 0}, WordCase{"a", 1},
                                           WordCase{"a b,c", 3}, WordCase{" ,, a ,, b ", 2},
                                           WordCase{"\"a b\" c", 2}, WordCase{"\"a, b c\"", 1},
                                           WordCase{"a\"b c\"d e", 2},
                                           WordCase{"\"open to the end", 1},
                                           WordCase{"/X /E=2", 2}));

TEST(CommandLineTest, ArgumentsAreJoinedWithBlanks) {
  const std::vector<std::string> arguments{"a b", "\"c", "d\""};
  EXPECT_EQ(commandLineOf(arguments), "a b \"c d\"");
  EXPECT_EQ(commandWordCount(commandLineOf(arguments)), 3);
  EXPECT_EQ(commandLineOf({}), "");
  EXPECT_EQ(commandLineOf({"", "x"}), " x");
}

}  // namespace
}  // namespace tkrx
