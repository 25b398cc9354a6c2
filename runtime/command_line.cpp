#include "runtime/command_line.h"

namespace tkrx {
namespace {

bool separates(char character) {
  return character == ' ' || character == ',';
}

}  // namespace

std::string commandLineOf(int argc, char** argv) {
  std::string line;
  for (int argument = 1; argument < argc; ++argument) {
    if (argument > 1) {
      line += ' ';
    }
    line += argv[argument];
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
