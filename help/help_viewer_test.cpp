/*
 * Plays scripted keys to the viewer over an in-memory page and checks the topic, highlight and
 * beeps that follow. The fixture fills the page with known text and writes a help file of three
 * linked topics. Each key read first copies the page, so pages[n] is what was on the display when
 * key n was asked for, and the effect of key n shows in pages[n + 1]. Keys, pages and beeps add up
 * over all help() calls of one test, so a later call goes on at higher indexes.
 */
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/help_compression.h"
#include "help/help_encoder.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/video_fake.h"
#include "platform/video_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

constexpr std::uint8_t text = 0x30;
constexpr std::uint8_t highlighted = 0x03;  // the text's colours swapped

// A topic of the given rows, all in one attribute, without runs.
std::string topicRecord(const std::vector<std::string>& rows, int linkCode,
                        const std::string& links, std::uint8_t top = 0, std::uint8_t left = 0) {
  std::string characters;
  for (const std::string& row : rows) {
    characters += row;
  }
  // Plane format: all characters first, then one attribute for each. Three rows of 30 give 90
  // characters followed by 90 bytes of 0x30. The width is taken from the first row, so there must
  // be one and the others must be as long.
  return encodeTopicRecord(
      {.height = static_cast<int>(rows.size()),
       .width = static_cast<int>(rows.front().size()),
       .top = top,
       .left = left,
       .linkCode = linkCode,
       .links = links,
       .picture = plainPlanePart(characters + std::string(characters.size(), char(text))),
       .flags = plainPlanePart(std::string(characters.size(), '\0'))});
}

// HELP1 links to NEXT, LAST, RETURN (not in the file) and OTHER (not either).
// NEXT has one default link, to LAST; LAST has none.
std::string fixtureFile() {
  // Each placed link starts with its row and column in the topic, counted from 1, and its length.
  // Their order gives the numbers 1 to 4 that highlightedLink reports.
  const std::string help1 = topicRecord({"Help one                      ",  //
                                         " Next  Last  Return           ",  //
                                         " Other                        "},
                                        5,
                                        encodePlacedLink({2, 2, 4, 0, 0, ' ', "NEXT"}) +
                                            encodePlacedLink({2, 8, 4, 0, 0, ' ', "LAST"}) +
                                            encodePlacedLink({2, 14, 6, 0, 0, ' ', "RETURN"}) +
                                            encodePlacedLink({3, 2, 5, 0, 0, ' ', "OTHER"}));
  const std::string next = topicRecord({"Next topic"}, 1, encodeDefaultLink({.target = "LAST"}));
  // LAST carries a place of its own, row 20 and column 50, while the other two leave theirs at 0
  // and appear at row 2, column 1 in these tests.
  const std::string last = topicRecord({"Last topic"}, 0, "", 0x80 | 20, 50);
  return encodeHelpFile(planeFormatMagic, {{"HELP1", help1}, {"LAST", last}, {"NEXT", next}});
}

// Types a list of keys and keeps the display as it was at each of them.
class ScriptedHelpKeys final : public HelpKeys {
 public:
  explicit ScriptedHelpKeys(const VideoPage& page) : page_(page) {}

  KeyCode readKey() override {
    pages.push_back(page_);
    // Running out of keys fails the test, but Esc is still returned so that the viewer's loop can
    // end.
    if (next_ >= keys.size()) {
      ADD_FAILURE() << "help read more keys than were typed";
      return escKey;
    }
    return keys[next_++];
  }
  void beep(int frequency, int hundredths) override {
    EXPECT_EQ(frequency, 150);
    EXPECT_EQ(hundredths, 16);
    beepsAtKey.push_back(static_cast<int>(pages.size()));
  }

  std::vector<KeyCode> keys;
  std::vector<VideoPage> pages;
  std::vector<int> beepsAtKey;  // how many keys had been read at each beep

 private:
  const VideoPage& page_;
  std::size_t next_ = 0;
};

class HelpViewerTest : public ::testing::Test {
 protected:
  HelpViewerTest() {
    // What the program shows: "abc..." on every row in 0x1F.
    for (int row = 1; row <= displayRows; ++row) {
      for (int column = 1; column <= displayColumns; ++column) {
        // Column 31 holds 'a' + 30 % 26, an 'e', which is why a window 30 columns wide has "efg"
        // beside it.
        page.setCell(row, column, Cell{static_cast<std::uint8_t>('a' + (column - 1) % 26), 0x1F});
      }
    }
    before = page;
    directory.write("TKRX.HLP", fixtureFile());
    viewer.setHelpFile("TKRX.HLP");
  }

  // Runs help for a topic with the program's place and more keys typed.
  void help(std::string_view topic, std::vector<KeyCode> typed) {
    keys.keys.insert(keys.keys.end(), typed.begin(), typed.end());
    viewer.showHelp(keys, 1, 1, 0, topic);
    EXPECT_EQ(output.depth(), 0);
    EXPECT_TRUE(samePage(page, before)) << "the display is not as it was before help";
  }

  static std::string textAt(const VideoPage& shown, int row, int column, int length) {
    return pageText(shown, row, column, column + length - 1);
  }

  // Which link of HELP1 (1 to 4) is highlighted, 0 for none.
  static int highlightedLink(const VideoPage& shown) {
    // Display places: a topic drawn from row 2 has its own row 2 at display row 3. Only the first
    // cell of each link is looked at.
    const int places[][2] = {{3, 2}, {3, 8}, {3, 14}, {4, 2}};
    int found = 0;
    for (int link = 0; link < 4; ++link) {
      if (shown.cell(places[link][0], places[link][1]).attribute == highlighted) {
        EXPECT_EQ(found, 0) << "two links highlighted";
        found = link + 1;
      }
    }
    return found;
  }

  std::string topicShownAt(std::size_t key) const {
    const VideoPage& shown = keys.pages.at(key);
    if (textAt(shown, 2, 1, 8) == "Help one") {
      return "HELP1";
    }
    if (textAt(shown, 2, 1, 10) == "Next topic") {
      return "NEXT";
    }
    if (textAt(shown, 20, 50, 10) == "Last topic") {
      return "LAST";
    }
    // None of the three topics: row 10, where the viewer's messages stand, is returned so that a
    // failed check prints it.
    return textAt(shown, 10, 21, 38);
  }

  TestDirectory directory;
  VideoPage page;
  VideoPage before;
  VideoState state;
  CountingOutput output;
  Display display{page, state, &output};
  ScriptedHelpKeys keys{page};
  DosFileSystem dos;
  HelpViewer viewer{display, dos, {}};
};

// The asked name is in lower case and still finds HELP1. Its three rows of 30 cover rows 2 to 4,
// columns 1 to 30.
TEST_F(HelpViewerTest, TopicShownFromRowTwoUntilEsc) {
  help("help1", {escKey});
  ASSERT_EQ(keys.pages.size(), 1u);
  const VideoPage& shown = keys.pages[0];
  EXPECT_EQ(textAt(shown, 2, 1, 30), "Help one                      ");
  EXPECT_EQ(textAt(shown, 3, 1, 30), " Next  Last  Return           ");
  EXPECT_EQ(shown.cell(2, 1).attribute, text);
  EXPECT_EQ(textAt(shown, 2, 31, 3), "efg");  // beside the window
  EXPECT_EQ(textAt(shown, 1, 1, 3), "abc");   // above it
  EXPECT_EQ(textAt(shown, 5, 1, 3), "abc");   // below it
  EXPECT_EQ(highlightedLink(shown), 1);
  EXPECT_EQ(shown.cell(3, 8).attribute, text);
  EXPECT_TRUE(keys.beepsAtKey.empty());
}

TEST_F(HelpViewerTest, DefaultLinkForwardAndBack) {
  help("NEXT", {enterKey, pageUpKey, ctrlEnterKey, pageUpKey, pageDownKey, ctrlEscKey});
  const std::vector<std::string> shown = {"NEXT", "LAST", "NEXT", "LAST", "NEXT", "LAST"};
  for (std::size_t at = 0; at < shown.size(); ++at) {
    EXPECT_EQ(topicShownAt(at), shown[at]) << "key " << at;
  }
}

TEST_F(HelpViewerTest, EnterWithoutLinksAndCtrlQLeave) {
  help("LAST", {enterKey});
  help("LAST", {ctrlKey('Q')});
  EXPECT_EQ(keys.pages.size(), 2u);
}

TEST_F(HelpViewerTest, ComingBackSelectsTheLinkThatWasFollowed) {
  // Tab selects link 2, Enter follows it to LAST, and Page Up returns with link 2 selected instead
  // of the first.
  help("HELP1", {tabKey, enterKey, pageUpKey, escKey});
  ASSERT_EQ(keys.pages.size(), 4u);
  EXPECT_EQ(topicShownAt(2), "LAST");
  EXPECT_EQ(topicShownAt(3), "HELP1");
  EXPECT_EQ(highlightedLink(keys.pages[3]), 2);
  // The index keeps it for the next time help is shown.
  help("HELP1", {escKey});
  EXPECT_EQ(highlightedLink(keys.pages[4]), 2);
}

TEST_F(HelpViewerTest, LinkKeysMoveTheSelection) {
  help("HELP1", {tabKey, tabKey, shiftTabKey, endKey, homeKey, rightKey, leftKey, downKey, upKey,
                 'l', 'o', 'x', ctrlKey('A'), escKey});
  // Down goes from link 1 to link 4, the only link on the next row, and Up returns to 1. The
  // letters l and o pick LAST and OTHER; the entries after that stay at 4 because x and Ctrl-A
  // move nothing.
  const std::vector<int> selected = {1, 2, 3, 2, 4, 1, 2, 1, 4, 1, 2, 4, 4, 4};
  ASSERT_EQ(keys.pages.size(), selected.size());
  for (std::size_t at = 0; at < selected.size(); ++at) {
    EXPECT_EQ(highlightedLink(keys.pages[at]), selected[at]) << "key " << at;
  }
  // An unknown hot letter and a key of no meaning beep.
  EXPECT_EQ(keys.beepsAtKey, (std::vector<int>{12, 13}));
}

// The same x and Ctrl-A that beep in HELP1 are silent here, as NEXT has a single link.
TEST_F(HelpViewerTest, LinkKeysDoNothingWithFewerThanTwoLinks) {
  help("NEXT", {tabKey, 'x', ctrlKey('A'), downKey, escKey});
  EXPECT_TRUE(keys.beepsAtKey.empty());
  for (std::size_t at = 0; at < keys.pages.size(); ++at) {
    EXPECT_EQ(topicShownAt(at), "NEXT");
  }
}

TEST_F(HelpViewerTest, F1GoesBackToTheAskedTopicOrBeeps) {
  // From LAST, Shift-F1 jumps straight to HELP1 and not back to NEXT; the Page Up after it stays
  // on HELP1 without a beep.
  help("HELP1", {f1Key, functionKey(2), altFunctionKey(10), 'n', enterKey, enterKey, shiftF1Key,
                 pageUpKey, escKey});
  const std::vector<std::string> shown = {"HELP1", "HELP1", "HELP1", "HELP1", "HELP1",
                                          "NEXT",  "LAST",  "HELP1", "HELP1"};
  for (std::size_t at = 0; at < shown.size(); ++at) {
    EXPECT_EQ(topicShownAt(at), shown[at]) << "key " << at;
  }
  // F1 with an empty history, then the two other function keys.
  EXPECT_EQ(keys.beepsAtKey, (std::vector<int>{1, 2, 3}));
}

// The file has no RETURN topic, yet following the link ends help instead of showing the
// missing-topic message.
TEST_F(HelpViewerTest, ReturnLinkEndsHelp) {
  help("HELP1", {'r', enterKey});
  EXPECT_EQ(keys.pages.size(), 2u);
  EXPECT_EQ(highlightedLink(keys.pages[1]), 3);
}

TEST_F(HelpViewerTest, MissingTargetShowsTheMessage) {
  // An x would beep on HELP1, so its silence shows that Page Up did not go back there from the
  // message. Page Down then ends help.
  help("HELP1", {'o', enterKey, pageUpKey, 'x', f1Key, pageDownKey});
  ASSERT_EQ(keys.pages.size(), 6u);
  EXPECT_EQ(textAt(keys.pages[2], 10, 23, 35), "No help for this topic can be found");
  EXPECT_EQ(textAt(keys.pages[2], 2, 1, 3), "abc");  // the topic went first
  // The message's beep, then F1.
  EXPECT_EQ(keys.beepsAtKey, (std::vector<int>{2, 5}));
}

TEST_F(HelpViewerTest, TopicNotInTheFile) {
  help("HELP2", {escKey});
  EXPECT_EQ(textAt(keys.pages[0], 10, 23, 35), "No help for this topic can be found");
}

TEST_F(HelpViewerTest, NoFileThenAFileThatGoesAway) {
  std::filesystem::remove(directory.path() / "TKRX.HLP");
  help("HELP1", {escKey});
  help("HELP1", {enterKey});
  EXPECT_EQ(textAt(keys.pages[0], 10, 30, 20), "No help is available");
  EXPECT_EQ(textAt(keys.pages[1], 10, 30, 20), "No help is available");

  // The file is looked for again at the next call, without a new setHelpFile. Once it has been
  // read, its removal gives another message.
  directory.write("TKRX.HLP", fixtureFile());
  help("HELP1", {escKey});
  EXPECT_EQ(topicShownAt(2), "HELP1");
  std::filesystem::remove(directory.path() / "TKRX.HLP");
  help("HELP1", {escKey});
  EXPECT_EQ(textAt(keys.pages[3], 10, 28, 25), "Help file cannot be found");
  EXPECT_EQ(keys.beepsAtKey, (std::vector<int>{0, 1, 3}));
}

TEST_F(HelpViewerTest, BrokenFileIsNoHelp) {
  // The s suffix keeps the zero bytes; as a plain C string the text would end after three.
  directory.write("TKRX.HLP", "\x01\x02\x07\x00\x00\x00"s);
  help("HELP1", {escKey});
  EXPECT_EQ(textAt(keys.pages[0], 10, 30, 20), "No help is available");
}

// On a monochrome display a pair-format topic's cell flags count: bit 6 maps
// the second cell in its swapped form. Flags of one byte a cell and of one unit
// a cell show the same.
TEST_F(HelpViewerTest, PairTopicShownWithEitherReadingOfItsFlags) {
  state.monochromeMapping = true;
  before = page;
  // Characters and attributes alternate here. The literal is split because \x10c would be read as
  // one longer hex escape.
  const std::string picture = pairPart(
      "b\x10"
      "c\x10");
  // One byte a cell gives 00 40; two bytes a cell give 00 00 and 40 00. Either way the second cell
  // has 0x40 and comes out as 0x10, the first as 0x70.
  for (const std::string& flags : {"\x00\x40"s, "\x00\x00\x40\x00"s}) {
    const std::string record =
        encodeTopicRecord({.width = 2, .links = "", .picture = picture, .flags = pairPart(flags)});
    directory.write("TKRX.HLP", encodeHelpFile(pairFormatMagic, {{"HELP1", record}}));
    viewer.setHelpFile("TKRX.HLP");
    help("HELP1", {escKey});
    const VideoPage& shown = keys.pages.back();
    EXPECT_EQ(shown.cell(2, 1), (Cell{'b', 0x70})) << flags.size() << " flag bytes";
    EXPECT_EQ(shown.cell(2, 2), (Cell{'c', 0x10})) << flags.size() << " flag bytes";
  }
  EXPECT_TRUE(keys.beepsAtKey.empty());
}

}  // namespace
}  // namespace tkrx
