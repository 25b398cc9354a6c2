#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tkrx {

// The words of the command line that are not options are ignored, but more
// words than this are a start-up failure, with this message.
inline constexpr int maximumCommandWords = 19;
inline constexpr std::string_view tooManyWordsMessage = "Too many arguments on the command line!";

// Arguments as one command line, blank-separated.
std::string commandLineOf(const std::vector<std::string>& arguments);

// The words of a command line: separated by blanks and commas, where a word in
// double quotes may hold both.
int commandWordCount(std::string_view commandLine);

}  // namespace tkrx
