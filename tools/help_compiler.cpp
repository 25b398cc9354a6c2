// The help compiler: help source files in, the help file out.
//   tkrx_help_compiler OUTPUT SOURCE...
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/help_source.h"
#include "tools/help_writer.h"

namespace {

// Binary mode hands the bytes to the parser unchanged, carriage returns included. An empty file
// counts as read and gives an empty text.
bool readWhole(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad() && file.is_open();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTPUT SOURCE...\n";
    return 2;
  }
  std::vector<tkrx::SourceTopic> topics;
  std::vector<std::string> errors;
  // A file with mistakes does not stop the loop, so one run reports the errors of all sources.
  for (int argument = 2; argument < argc; ++argument) {
    std::string text;
    if (!readWhole(argv[argument], text)) {
      errors.push_back(std::string(argv[argument]) + ": cannot be read");
      continue;
    }
    tkrx::ParsedSource parsed = tkrx::parseHelpSource(text, argv[argument]);
    topics.insert(topics.end(), parsed.topics.begin(), parsed.topics.end());
    errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
  }
  // The topics are checked together only when every source was read and parsed without errors.
  if (errors.empty()) {
    errors = tkrx::checkHelpTopics(topics);
  }
  for (const std::string& error : errors) {
    std::cerr << error << '\n';
  }
  // Leaving before the output is opened keeps an existing help file from being truncated when the
  // sources have errors.
  if (!errors.empty()) {
    return 1;
  }
  std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
  output << tkrx::compiledHelpFile(topics);
  // Closing flushes the buffered bytes, so a late write failure is seen by the test below.
  output.close();
  if (!output) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
