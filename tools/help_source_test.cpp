/*
 * Feeds small help sources to parseHelpSource and checks the topics or the error messages that
 * come back. One test follows a full topic through names, place, colours, grid and links; another
 * runs a table of faulty sources, each with the first message it must give. The last one tries the
 * limit on links from both sides. Names and targets come back upper-cased and filled with blanks
 * to 8 characters, which is also how they appear in messages.
 */
#include "tools/help_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tkrx {
namespace {

TEST(HelpSourceTest, TopicWithPlaceColoursAndLinks) {
  // Mixes forms on purpose: names in either case, hex digits in either case, a row ending in CR
  // LF, "[[" for a bracket and a link text that begins with a blank.
  const ParsedSource parsed = parseHelpSource(
      "# two topics\n"
      "topic Help1\n"
      "at 3 10\n"
      "colour 30\n"
      "colour h 3f\n"
      "colour b 3B\n"
      "colour x 4E\n"
      "linkcolour 31\n"
      "highlight 1F\n"
      "picture\n"
      "╔═ [[1] ═══╗\n"
      "║[Go](next:g) [ Back](HELP1)\r\n"
      "colours\n"
      " hhh\n"
      "x   b\n"
      "end\n"
      "\n"
      "topic NEXT\n"
      "default RETURN\n"
      "picture\n"
      "Next\n"
      "end\n",
      "a.txt");
  // Stops here on an error, with the first message, before the topics are indexed below.
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  ASSERT_EQ(parsed.topics.size(), 2u);

  const SourceTopic& first = parsed.topics[0];
  EXPECT_EQ(first.name, "HELP1   ");
  EXPECT_EQ(first.line, 2);
  const HelpTopic& topic = first.topic;
  EXPECT_EQ(topic.height, 2);
  // "[[" gives one cell, so row 1 has 11. Row 2 has 1 for the frame, 2 for "Go", 1 blank and 5 for
  // " Back", which makes 9, and is filled with 2 blanks.
  EXPECT_EQ(topic.width, 11);  // the shorter row filled with blanks
  EXPECT_TRUE(topic.fixedPosition);
  EXPECT_EQ(topic.top, 3);
  EXPECT_EQ(topic.left, 10);
  std::string characters;
  for (const Cell& cell : topic.cells) {
    characters += static_cast<char>(cell.character);
  }
  // Read row after row: the first 11 characters are row 1. The CR at the end of row 2 leaves no
  // cell.
  EXPECT_EQ(characters, "\xC9\xCD [1] \xCD\xCD\xCD\xBB\xBAGo  Back  ");
  // Row 2: the links in their colour, the grid over them.
  const std::vector<std::uint8_t> attributes = {0x30, 0x3F, 0x3F, 0x3F, 0x30, 0x30, 0x30, 0x30,
                                                0x30, 0x30, 0x30, 0x4E, 0x31, 0x31, 0x30, 0x3B,
                                                0x31, 0x31, 0x31, 0x31, 0x30, 0x30};
  // In row 1 the grid " hhh" colours cells 1 to 3. Row 2 starts at cell 11, where x gives 0x4E;
  // cells 12 and 13 are "Go" in 0x31, and b turns cell 15, the first of " Back", from 0x31 to
  // 0x3B.
  for (std::size_t at = 0; at < attributes.size(); ++at) {
    EXPECT_EQ(topic.cells[at].attribute, attributes[at]) << "cell " << at;
  }
  // 2 rows of 11 cells, none with a flag.
  EXPECT_EQ(topic.cellFlags, std::vector<std::uint8_t>(22, 0));
  ASSERT_EQ(topic.placedLinks.size(), 2u);
  const HelpLink& go = topic.placedLinks[0];
  // Rows and columns of a link count from 1 inside the window, frame included: "Go" follows the
  // frame in column 1.
  EXPECT_EQ(go.row, 2);
  EXPECT_EQ(go.column, 2);
  EXPECT_EQ(go.length, 2);
  EXPECT_EQ(go.hotLetter, 'g');
  EXPECT_EQ(go.target, "NEXT    ");
  // The flag says that a highlight line gave the colour, here 0x1F; without such a line it is not
  // set.
  EXPECT_EQ(go.flags, linkStoredHighlight);
  EXPECT_EQ(go.highlight, 0x1F);
  const HelpLink& back = topic.placedLinks[1];
  // The blank after "[" belongs to the link, so it starts in column 5 and is 5 long.
  EXPECT_EQ(back.column, 5);
  EXPECT_EQ(back.length, 5);
  // A link without ":x" has a blank as its hot letter.
  EXPECT_EQ(back.hotLetter, ' ');
  EXPECT_FALSE(topic.defaultLink);

  const HelpTopic& next = parsed.topics[1].topic;
  EXPECT_FALSE(next.fixedPosition);
  // No colour line in this topic, so its cells have the attribute 07.
  EXPECT_EQ(next.cells[0], (Cell{'N', 0x07}));
  // Tested first because the next line reads through the optional.
  ASSERT_TRUE(next.defaultLink);
  EXPECT_EQ(next.defaultLink->target, "RETURN  ");
  EXPECT_TRUE(next.placedLinks.empty());
}

TEST(HelpSourceTest, LinksWithoutHighlightSwapTheirColours) {
  const ParsedSource parsed = parseHelpSource("topic A\npicture\n[x](B)\nend\n", "a.txt");
  // The parsed source has one topic, so index 0 below is there.
  ASSERT_EQ(parsed.topics.size(), 1u);
  EXPECT_EQ(parsed.topics[0].topic.placedLinks.at(0).flags, 0);
}

TEST(HelpSourceTest, MistakesAreReportedWithTheirLine) {
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {"colour 30\n", "a.txt:1: \"colour\" outside a topic"},
      {"topic\n", "a.txt:1: a topic needs a name of 1 to 8 characters"},
      {"topic TOOLONGNAME\n", "a.txt:1: a topic needs a name of 1 to 8 characters"},
      {"topic A\ncolour 300\n", "a.txt:2: not understood: \"colour\""},
      {"topic A\nsize 3\n", "a.txt:2: not understood: \"size\""},
      {"topic A\nend\n", "a.txt:2: topic A        ends before its picture"},
      {"topic A\npicture\nx\n", "a.txt:3: topic A        has no end"},
      {"topic A\npicture\nx\ntopic B\n", "a.txt:4: topic A        has no end"},
      {"topic A\npicture\na\tb\nend\n", "a.txt:3: a character that code page 437 does not have"},
      {"topic A\npicture\n\xE2\x82\xAC\nend\n",
       "a.txt:3: a character that code page 437 does not have"},
      {"topic A\npicture\n\xC3\nend\n", "a.txt:3: a character that code page 437 does not have"},
      {"topic A\npicture\n[go\nend\n", "a.txt:3: a link without its \"](TARGET)\""},
      {"topic A\npicture\n[go] (B)\nend\n",
       "a.txt:3: a link needs \"(TARGET)\" right after its text"},
      {"topic A\npicture\n[](B)\nend\n",
       "a.txt:3: a link needs a text and a target of 1 to 8 characters"},
      {"topic A\npicture\n[go](ABCDEFGHI)\nend\n",
       "a.txt:3: a link needs a text and a target of 1 to 8 characters"},
      {"topic A\npicture\n[go](B:xy)\nend\n",
       "a.txt:3: a hot letter is one character after the \":\""},
      {"topic A\npicture\nend\n",
       "a.txt:3: the picture of A        must be 1 to 25 rows of 1 to 80 cells"},
      {"topic A\npicture\n" + std::string(81, 'x') + "\nend\n",
       "a.txt:4: the picture of A        must be 1 to 25 rows of 1 to 80 cells"},
      {"topic A\nat 24 1\npicture\nx\nx\nx\nend\n",
       "a.txt:7: the window of A        does not fit on the display at that place"},
      {"topic A\nat 1 80\npicture\nxx\nend\n",
       "a.txt:5: the window of A        does not fit on the display at that place"},
      {"topic A\ndefault B\npicture\n[x](B)\nend\n",
       "a.txt:5: A        may have up to 254 links in its picture, or one default link"},
      {"topic A\npicture\nx\ncolours\n\n\nend\n",
       "a.txt:7: the colours of A        have more rows than its picture"},
      {"topic A\npicture\nxy\ncolours\n z\nend\n",
       "a.txt:6: the colours of A       , row 1, column 2: no colour for this letter"},
      {"topic A\ncolour z 1E\npicture\nxy\ncolours\nzzz\nend\n",
       "a.txt:7: the colours of A       , row 1, column 3: past the picture"},
  };
  for (const auto& c : cases) {
    const ParsedSource parsed = parseHelpSource(c.source, "a.txt");
    // Must stop the test when there is no error, as front() of an empty vector is undefined.
    ASSERT_FALSE(parsed.errors.empty()) << c.source;
    // Later messages are left open, since one mistake may lead to more.
    EXPECT_EQ(parsed.errors.front(), c.error) << c.source;
  }
}

TEST(HelpSourceTest, UpTo254LinksInAPicture) {
  // Twenty one-cell links a row.
  auto withLinks = [](int count) {
    std::string source = "topic A\npicture\n";
    for (int link = 0; link < count; ++link) {
      // A line break after each twentieth link keeps the picture small: 254 links make 12 full
      // rows and one of 14 cells, well within 25 by 80, so the number of links is the one limit
      // tested.
      source += link % 20 == 19 ? "[x](B)\n" : "[x](B)";
    }
    // The line break before "end" closes the last, partly filled row.
    return parseHelpSource(source + "\nend\n", "a.txt");
  };
  EXPECT_TRUE(withLinks(254).errors.empty());
  const ParsedSource tooMany = withLinks(255);
  ASSERT_FALSE(tooMany.errors.empty());
  // Looks for a part of the message, as its line and topic do not matter here.
  EXPECT_NE(tooMany.errors.front().find("up to 254 links"), std::string::npos);
}

}  // namespace
}  // namespace tkrx
