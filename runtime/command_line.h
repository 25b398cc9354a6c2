#pragma once

#include <string>
#include <string_view>

namespace tkrx {

// The program takes no arguments, but a command line of more words than this
// is a start-up failure.
inline constexpr int maximumCommandWords = 19;

// The arguments after the program's name as one command line, blank-separated.
std::string commandLineOf(int argc, char** argv);

// The words of a command line: separated by blanks and commas, where a word in
// double quotes may hold both.
int commandWordCount(std::string_view commandLine);

}  // namespace tkrx
