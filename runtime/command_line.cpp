/*
 * Joins arguments into one line and counts the words of a line in a single forward scan.
 */
#include "runtime/command_line.h"

namespace tkrx {
namespace {

bool separates(char character) {
  return character == ' ' || character == ',';
}

}  // namespace

std::string commandLineOf(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t n = 0; n < arguments.size(); ++n) {
    if (n > 0) {
      line += ' ';
    }
    line += arguments[n];
  }
  return line;
}

int commandWordCount(std::string_view commandLine) {
  int words = 0;
  std::size_t at = 0;
  for (;;) {
    while (at < commandLine.size() && separates(commandLine[at])) {
      ++at;
    }
    if (at == commandLine.size()) {
      return words;
    }
    ++words;
    // A quote switches this state wherever it stands in a word, so a"b c"d e gives 2 words; a
    // quote left open runs to the end of the line.
    bool quoted = false;
    while (at < commandLine.size() && (quoted || !separates(commandLine[at]))) {
      if (commandLine[at] == '"') {
        quoted = !quoted;
      }
      ++at;
    }
  }
}

}  // namespace tkrx
