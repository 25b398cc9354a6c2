#include "help/help_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tkrx {
namespace {

struct Spot {
  char name;
  int row, column, length;
  const char* neighbours;  // up, down, left and right by name, "-" for none
};

std::vector<ShownLink> linksAt(const std::vector<Spot>& spots) {
  std::vector<ShownLink> links;
  for (const Spot& spot : spots) {
    ShownLink link;
    link.row = spot.row;
    link.column = spot.column;
    link.length = spot.length;
    links.push_back(link);
  }
  findNeighbours(links);
  return links;
}

std::string namesOf(const std::vector<Spot>& spots, const ShownLink& link) {
  std::string names;
  for (const int neighbour : link.neighbours) {
    names += neighbour == noLink ? '-' : spots[static_cast<std::size_t>(neighbour)].name;
  }
  return names;
}

void expectNeighbours(const std::vector<Spot>& spots) {
  const std::vector<ShownLink> links = linksAt(spots);
  for (std::size_t at = 0; at < spots.size(); ++at) {
    EXPECT_EQ(namesOf(spots, links[at]), spots[at].neighbours) << "link " << spots[at].name;
  }
}

// Row 3: A, B and C; row 6: D, wide; row 9: E and F; row 12: G alone at the left.
const std::vector<Spot> scattered = {
    {'A', 3, 5, 6, "DDCB"},  {'B', 3, 30, 6, "EEAC"}, {'C', 3, 60, 6, "FFBA"},
    {'D', 6, 5, 20, "AAGE"}, {'E', 9, 28, 4, "BBFF"}, {'F', 9, 62, 2, "CCEE"},
    {'G', 12, 1, 3, "D-DD"},
};

TEST(HelpLinksTest, NeighboursAlongRowsOverlapsAndDistance) {
  expectNeighbours(scattered);
}

TEST(HelpLinksTest, NeighboursOfEqualRowsByColumnThenSide) {
  // P and Q lie equally far below L and above M, and equally far to its side.
  expectNeighbours({
      {'L', 5, 10, 5, "MQPQ"},
      {'P', 8, 7, 5, "LMQQ"},
      {'Q', 8, 13, 5, "LMPP"},
      {'M', 11, 10, 5, "PLPQ"},
  });
}

TEST(HelpLinksTest, ArrowWithoutNeighbourFollowsTheOtherWayToItsEnd) {
  const std::vector<ShownLink> links = linksAt(scattered);
  // G has nothing below: up from G goes D, A, then back to D; the chain ends at A.
  EXPECT_EQ(linkToward(links, 6, LinkDirection::down), 0);
  EXPECT_EQ(linkToward(links, 6, LinkDirection::up), 3);
  EXPECT_EQ(linkToward(links, 0, LinkDirection::right), 1);
}

TEST(HelpLinksTest, HotLettersSearchedAfterTheSelectedLink) {
  std::vector<ShownLink> links(4);
  const char letters[] = "ABAC";
  for (std::size_t at = 0; at < links.size(); ++at) {
    links[at].hotLetter = static_cast<std::uint8_t>(letters[at]);
  }
  EXPECT_EQ(linkWithHotLetter(links, 0, 'a'), 2);
  EXPECT_EQ(linkWithHotLetter(links, 2, 'A'), 0);
  EXPECT_EQ(linkWithHotLetter(links, 1, 'b'), 1);  // the selected one comes last
  EXPECT_EQ(linkWithHotLetter(links, 3, 'c'), 3);
  EXPECT_EQ(linkWithHotLetter(links, 0, 'x'), noLink);
}

class ShowLinksTest : public ::testing::Test {
 protected:
  ShowLinksTest() {
    // The drawn window at row 4, column 11: "  go  next" in 0x17.
    const std::string text = "  go  next";
    for (std::size_t at = 0; at < text.size(); ++at) {
      page.setCell(4, 11 + static_cast<int>(at), Cell{static_cast<std::uint8_t>(text[at]), 0x17});
    }
  }

  ShownLink shown(int column, int length, std::uint8_t flags, std::uint8_t highlight = 0,
                  std::uint8_t hotLetter = ' ') {
    HelpTopic topic;
    topic.height = 1;
    topic.width = 10;
    topic.placedLinks.push_back({1, column, length, highlight, flags, hotLetter, "TARGET  "});
    return showLinks(topic, WindowPlace{4, 11}, display).front();
  }

  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
};

TEST_F(ShowLinksTest, PlaceHotLetterAndAttributes) {
  const ShownLink link = shown(1, 4, 0);
  EXPECT_EQ(link.row, 4);
  EXPECT_EQ(link.column, 11);
  EXPECT_EQ(link.length, 4);
  EXPECT_EQ(link.target, "TARGET  ");
  EXPECT_EQ(link.hotLetter, 'G');  // the first letter shown, upper-cased
  EXPECT_EQ(link.normal, 0x17);
  EXPECT_EQ(link.highlight, 0x71);  // derived unchanged, so swapped

  EXPECT_EQ(shown(7, 4, 0, 0, 'x').hotLetter, 'X');
  EXPECT_EQ(shown(1, 2, 0).hotLetter, ' ');  // nothing but blanks
}

TEST_F(ShowLinksTest, HighlightStoredOrDerived) {
  const struct {
    const char* name;
    bool monochrome;
    std::uint8_t flags;
    std::uint8_t stored;
    std::uint8_t highlight;
  } cases[] = {
      {"stored", false, 0x01, 0x70, 0x70},
      {"stored like the text, so swapped", false, 0x01, 0x17, 0x71},
      {"intensity", false, 0x04, 0, 0x1F},
      {"blink", false, 0x08, 0, 0x97},
      {"swapped", false, 0x02, 0, 0x71},
      {"all three", false, 0x0E, 0, 0xF9},
      {"stored and mapped", true, 0x01, 0x4F, 0x0F},
      {"derived and mapped", true, 0x02, 0, 0x70},
  };
  for (const auto& c : cases) {
    state.monochromeMapping = c.monochrome;
    EXPECT_EQ(shown(3, 2, c.flags, c.stored).highlight, c.highlight) << c.name;
  }
}

}  // namespace
}  // namespace tkrx
