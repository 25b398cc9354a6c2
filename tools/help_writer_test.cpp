/*
 * Checks a set of parsed topics as a whole and takes it through the help file format and back.
 * Sources are parsed first, and a parse error stops the test, so a failure later on belongs to the
 * checks or the writer. The round trip writes the compiled file to a test directory, opens it with
 * HelpFile and compares each topic with the parsed one.
 */
#include "tools/help_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

TEST(HelpWriterTest, LinksMustLeadToTopicsAndNamesComeOnce) {
  // A links to B, which exists, to C, which does not, and to RETURN, which needs no topic. B's
  // default link to D shows that those are checked like links in a picture.
  const ParsedSource parsed = parseHelpSource(
      "topic A\npicture\n[b](B) [c](C) [r](RETURN)\nend\n"
      "topic B\ndefault D\npicture\nb\nend\n"
      "topic A\npicture\na\nend\n",
      "a.txt");
  ASSERT_TRUE(parsed.errors.empty());
  // The list is compared in order: the repeated name comes before the missing targets.
  EXPECT_EQ(checkHelpTopics(parsed.topics),
            (std::vector<std::string>{"topic A        is there twice",
                                      "topic A        links to C       , which is not there",
                                      "topic B        links to D       , which is not there"}));
}

// Compares field by field, so a failure names the part that differs; the trace adds the topic's
// name.
void expectSameTopic(const HelpTopic& read, const HelpTopic& written, const std::string& name) {
  SCOPED_TRACE(name);
  // Tested against the plane format itself, as the format belongs to the file and not to the
  // source.
  EXPECT_EQ(read.format, HelpFormat::planes);
  EXPECT_EQ(read.height, written.height);
  EXPECT_EQ(read.width, written.width);
  EXPECT_EQ(read.fixedPosition, written.fixedPosition);
  EXPECT_EQ(read.top, written.top);
  EXPECT_EQ(read.left, written.left);
  EXPECT_EQ(read.cells, written.cells);
  EXPECT_EQ(read.cellFlags, written.cellFlags);
  EXPECT_EQ(read.defaultLink.has_value(), written.defaultLink.has_value());
  // Both must be there before their targets are read; a difference was already reported by the
  // line above.
  if (read.defaultLink && written.defaultLink) {
    EXPECT_EQ(read.defaultLink->target, written.defaultLink->target);
  }
  // Must stop here on different counts, since the loop indexes both lists with one counter.
  ASSERT_EQ(read.placedLinks.size(), written.placedLinks.size());
  for (std::size_t at = 0; at < read.placedLinks.size(); ++at) {
    const HelpLink& a = read.placedLinks[at];
    const HelpLink& b = written.placedLinks[at];
    EXPECT_EQ(std::tie(a.row, a.column, a.length, a.highlight, a.flags, a.hotLetter, a.target),
              std::tie(b.row, b.column, b.length, b.highlight, b.flags, b.hotLetter, b.target))
        << "link " << at + 1;
  }
}

TEST(HelpWriterTest, CompiledFileReadsBack) {
  std::string wide = "topic WIDE\nat 1 1\ncolour 1F\ncolour r 4E\npicture\n";
  // The largest picture allowed, 25 rows of 80 cells. Each row is one link from edge to edge with
  // its own letter, 'A' to 'Y', and hot letter, 'a' to 'y', so rows that changed places would
  // show.
  for (int row = 0; row < 25; ++row) {
    wide += "[" + std::string(80, static_cast<char>('A' + row)) +
            "](ZED:" + static_cast<char>('a' + row) + ")\n";
  }
  // One grid row colours just the first picture row 4E; the other 24 keep 1F.
  wide += "colours\n" + std::string(80, 'r') + "\nend\n";
  // The three topics differ in what they use: ZED has a stored highlight, frame characters and a
  // "[[", ONE a fixed place and a default link, WIDE the full size.
  const ParsedSource parsed = parseHelpSource(
      "topic ZED\ncolour 30\nhighlight 1F\npicture\n╔═[One](ONE)═╗\n║ [[x] ║\n╚═══════╝\nend\n"
      "topic ONE\nat 4 7\ndefault RETURN\npicture\nOne\nend\n" +
          wide,
      "a.txt");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  // ZED, ONE and WIDE link to one another or to RETURN, so the set has no loose ends before it is
  // written.
  ASSERT_TRUE(checkHelpTopics(parsed.topics).empty());

  TestDirectory directory;
  directory.write("TKRX.HLP", compiledHelpFile(parsed.topics));
  DosFileSystem dos;
  HelpFile file(dos, {});
  file.setHelpFile("TKRX.HLP");
  ASSERT_EQ(file.open(), HelpOpening::opened);
  for (const SourceTopic& source : parsed.topics) {
    const HelpIndexEntry* entry = file.findTopic(source.name);
    ASSERT_NE(entry, nullptr) << source.name;
    const std::optional<HelpTopic> read = file.readTopic(*entry);
    // An empty result would make the dereference below undefined, so the test stops here.
    ASSERT_TRUE(read) << source.name;
    expectSameTopic(*read, source.topic, source.name);
  }
}

}  // namespace
}  // namespace tkrx
