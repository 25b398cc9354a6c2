// The help source of the program compiles, and the viewer can show all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "help/help_placement.h"
#include "platform/dos/file_services_test_support.h"
#include "tools/help_source.h"
#include "tools/help_writer.h"

namespace tkrx {
namespace {

// Parses each .txt file of the help source directory and joins the topics. The directory comes
// from the build as a macro, and its files arrive in no fixed order, so callers must not rely on
// the order of topics.
std::vector<SourceTopic> programHelp() {
  std::vector<SourceTopic> topics;
  for (const auto& entry : std::filesystem::directory_iterator(TKRX_HELP_SOURCE_DIR)) {
    if (entry.path().extension() != ".txt") {
      continue;
    }
    // Binary, so that the parser gets the bytes as they are stored, line ends included.
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const ParsedSource parsed = parseHelpSource(text, entry.path().filename().string());
    for (const std::string& error : parsed.errors) {
      // Records the failure and carries on, so one run lists the mistakes of all files. An ASSERT
      // could not be used here, as it needs a function that returns nothing.
      ADD_FAILURE() << error;
    }
    topics.insert(topics.end(), parsed.topics.begin(), parsed.topics.end());
  }
  return topics;
}

TEST(ProgramHelpTest, CompilesWithEveryLinkTargetThere) {
  const std::vector<SourceTopic> topics = programHelp();
  // Compared with an empty list rather than tested for empty(), so that a failure prints the
  // messages.
  EXPECT_EQ(checkHelpTopics(topics), std::vector<std::string>{});
}

TEST(ProgramHelpTest, EveryTopicShowsFromTheMainScreen) {
  const std::vector<SourceTopic> topics = programHelp();
  TestDirectory directory;
  // The topics go through the real file format and are read back with the viewer's own HelpFile,
  // not taken from the parser.
  directory.write("TKRX.HLP", compiledHelpFile(topics));
  DosFileSystem dos;
  HelpFile file(dos, {});
  file.setHelpFile("TKRX.HLP");
  ASSERT_EQ(file.open(), HelpOpening::opened);
  // A null entry here fails with a clear reason before the loop looks at the topics one by one.
  ASSERT_NE(file.findTopic("HELP1   "), nullptr) << "the main screen asks for HELP1";
  for (const SourceTopic& source : topics) {
    const HelpIndexEntry* entry = file.findTopic(source.name);
    ASSERT_NE(entry, nullptr) << source.name;
    const std::optional<HelpTopic> topic = file.readTopic(*entry);
    ASSERT_TRUE(topic) << source.name;
    // The program asks for help at row 1, column 1: the window goes below it.
    const std::optional<WindowPlace> place = placeHelpWindow(*topic, 1, 1, 0);
    // No place means that the window cannot be shown from there at all.
    ASSERT_TRUE(place) << source.name;
    // Row 1, where help was asked for, must stay uncovered.
    EXPECT_GE(place->top, 2) << source.name;
  }
}

}  // namespace
}  // namespace tkrx
