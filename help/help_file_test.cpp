/*
 * Tests the help file class on real files in a test directory: finding the file, reading its
 * header and index, looking up names and decoding a topic. A test writes a file, sets the name,
 * opens it, finds an index entry and may then read the topic. The index outlives closing, so a
 * test that replaces the file's contents must set the name again before the new header is read.
 * Most bytes come from the encoder, which ties these tests to its output as well.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/help_bytes.h"
#include "help/help_compression.h"
#include "help/help_encoder.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// A 1 x 2 topic "ab" in 0x1F and 0x2E, without runs.
std::string smallPlaneTopic() {
  // The picture holds both characters first and both attributes after them. The switch byte 0 in
  // front of each part makes the 0x00 flags plain bytes instead of the start of a run.
  return encodeTopicRecord({.height = 1,
                            .width = 2,
                            .links = "",
                            .picture = plainPlanePart("ab\x1F\x2E"s),
                            .flags = plainPlanePart("\x00\x00"s)});
}

// Only the magic changes with the argument; the record stays in the plane layout. A file with the
// pair magic therefore serves for opening but not for reading its topic.
std::string oneTopicFile(std::uint16_t magic = planeFormatMagic) {
  return encodeHelpFile(magic, {{"HELP1", smallPlaneTopic()}});
}

class HelpFileTest : public ::testing::Test {
 protected:
  HelpFileTest() { file.setHelpFile("TKRX.HLP"); }

  // A failed opening, an unknown name and a refused record all give nothing, so the result alone
  // does not tell which it was. The file is left open.
  std::optional<HelpTopic> topicAfterOpening(const std::string& name) {
    if (file.open() != HelpOpening::opened) {
      return std::nullopt;
    }
    const HelpIndexEntry* entry = file.findTopic(topicNameOf(name));
    return entry == nullptr ? std::nullopt : file.readTopic(*entry);
  }

  TestDirectory directory;
  // Must stand before the file, which keeps a reference to it: members go in reverse order, so a
  // reader still open can close its handle through it.
  DosFileSystem dos;
  HelpFile file{dos, {}};
};

TEST_F(HelpFileTest, HeaderDecidesWhetherHelpIsAvailable) {
  // The header is a 2-byte magic and a 4-byte index offset, so five bytes are one too few. The
  // lowest index offset taken is 7; one past the end of the file still opens.
  const struct {
    const char* name;
    std::string bytes;
    HelpOpening opening;
  } cases[] = {
      {"empty file", "", HelpOpening::unavailable},
      {"five bytes", "\xE0\x49\x07\x00\x00"s, HelpOpening::unavailable},
      {"other magic", encodeHelpHeader(0x49DF, 7), HelpOpening::unavailable},
      {"index at 6", encodeHelpHeader(planeFormatMagic, 6), HelpOpening::unavailable},
      {"index at 0", encodeHelpHeader(pairFormatMagic, 0), HelpOpening::unavailable},
      {"index at 7, empty", encodeHelpHeader(planeFormatMagic, 7), HelpOpening::opened},
      {"index past the end", encodeHelpHeader(pairFormatMagic, 1000), HelpOpening::opened},
      {"pair format", oneTopicFile(pairFormatMagic), HelpOpening::opened},
      {"plane format", oneTopicFile(), HelpOpening::opened},
  };
  for (const auto& c : cases) {
    directory.write("TKRX.HLP", c.bytes);
    // Drops the index of the case before. Without this, once a case had opened, the next header
    // would not be read.
    file.setHelpFile("TKRX.HLP");
    EXPECT_EQ(file.open(), c.opening) << c.name;
  }
}

TEST_F(HelpFileTest, UnavailableUntilTheFileIsReadThenNotFoundWhenItGoes) {
  // A failure is not remembered: each use tries again, so the file written next is picked up
  // without setting the name anew.
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  directory.write("TKRX.HLP", oneTopicFile());
  EXPECT_EQ(file.open(), HelpOpening::opened);
  file.close();
  std::filesystem::remove(directory.path() / "TKRX.HLP");
  EXPECT_EQ(file.open(), HelpOpening::notFound);
  // The index is kept for the run: the topic is still known.
  EXPECT_NE(file.findTopic("HELP1   "), nullptr);
}

TEST_F(HelpFileTest, NewNameDropsTheIndex) {
  directory.write("TKRX.HLP", oneTopicFile());
  ASSERT_EQ(file.open(), HelpOpening::opened);
  file.setHelpFile("OTHER");
  // The old topics are gone at once, before the new file is looked for.
  EXPECT_EQ(file.findTopic("HELP1   "), nullptr);
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  // Blanks alone are kept as an empty name, and help is unavailable for it.
  file.setHelpFile("   ");
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
}

TEST_F(HelpFileTest, FoundWithoutRegardToCaseAndAlongTheSearchPath) {
  std::filesystem::create_directories(directory.path() / "bin");
  // Has the wanted name in the current directory but cannot be opened as a file, so the search has
  // to go on to the path.
  std::filesystem::create_directories(directory.path() / "TKRX.HLP");  // not a file
  directory.write("bin/tkrx.hlp", oneTopicFile());
  // The path's last entry ends in a slash, which is taken off before the name is joined to it.
  HelpFile alongPath(dos, {"/nowhere;" + (directory.path() / "bin").string() + "/", ""});
  alongPath.setHelpFile("TKRX");
  EXPECT_EQ(alongPath.open(), HelpOpening::opened);

  std::filesystem::remove(directory.path() / "TKRX.HLP");
  directory.write("tkrx.hlp", oneTopicFile());
  // The full name leads nowhere, so the bare name in the current directory is tried next and
  // matches the lower-case file.
  file.setHelpFile("C:\\ELSEWHERE\\TKRX.HLP");
  EXPECT_EQ(file.open(), HelpOpening::opened);
}

// After the current directory and PATH: the program's directory, then
// ../share/tkrx beside it, as an install lays them out.
TEST_F(HelpFileTest, FoundBesideTheProgramAndInItsShareDirectory) {
  std::filesystem::create_directories(directory.path() / "bin");
  std::filesystem::create_directories(directory.path() / "share/tkrx");
  std::filesystem::create_directories(directory.path() / "work");
  // Nothing is written here, so the bare name fails and the search goes on to the places beside
  // the program.
  std::filesystem::current_path(directory.path() / "work");
  const std::string program = (directory.path() / "bin/tkrx").string();
  const HelpSearch search{(directory.path() / "nowhere").string(), program};

  directory.write("share/tkrx/TKRX.HLP", oneTopicFile());
  HelpFile installed(dos, search);
  installed.setHelpFile("TKRX.HLP");
  EXPECT_EQ(installed.open(), HelpOpening::opened);

  // Beside the program comes first: a broken file there is what is read.
  directory.write("bin/tkrx.hlp", "broken");
  // Needs an object of its own: the first one already holds an index and would not read the header
  // again.
  HelpFile beside(dos, search);
  beside.setHelpFile("TKRX.HLP");
  EXPECT_EQ(beside.open(), HelpOpening::unavailable);

  // With no program path the last two places are not tried, so the good copy in the share
  // directory stays unfound.
  HelpFile unknownProgram(dos, {search.path, ""});
  unknownProgram.setHelpFile("TKRX.HLP");
  EXPECT_EQ(unknownProgram.open(), HelpOpening::unavailable);
}

TEST_F(HelpFileTest, IndexIsSearchedByBisectionToItsEnd) {
  // Already in ascending order, which the bisection needs; the encoder writes the index in the
  // order given.
  const std::vector<std::string> names = {"A", "B", "HELP1", "HELP2", "INI", "RETURNS", "ZZZZZZZZ"};
  std::vector<std::pair<std::string, std::string>> records;
  for (const std::string& name : names) {
    records.emplace_back(name, smallPlaneTopic());
  }
  // Five bytes after the last record are a short record: the index ends there.
  directory.write("TKRX.HLP", encodeHelpFile(planeFormatMagic, records) + "HELP3"s);
  ASSERT_EQ(file.open(), HelpOpening::opened);
  for (std::size_t at = 0; at < names.size(); ++at) {
    const HelpIndexEntry* entry = file.findTopic(topicNameOf(names[at]));
    ASSERT_NE(entry, nullptr) << names[at];
    // The records are equally long, so the third one, at index 2, starts two record lengths after
    // the header.
    EXPECT_EQ(entry->offset, helpHeaderSize + at * smallPlaneTopic().size());
    EXPECT_EQ(entry->rememberedLink, 1);
  }
  // These fall before the first name, between neighbours and past the last. Lower case does not
  // match either, since the lookup takes the name as given.
  for (const char* missing :
       {"0       ", "AA      ", "HELP    ", "HELP3   ", "help1   ", "RETURN  ", "ZZZZZZZZ!"}) {
    EXPECT_EQ(file.findTopic(missing), nullptr) << missing;
  }
}

TEST_F(HelpFileTest, LongIndexIsReadWhole) {
  std::vector<std::pair<std::string, std::string>> records;
  // Counting from 10000 keeps the names equally long, so they sort as their numbers do. At 12
  // bytes an entry the index is 15600 bytes; the names looked up lie at its ends and around
  // entries 512 and 1024.
  for (int number = 0; number < 1300; ++number) {
    records.emplace_back("T" + std::to_string(10000 + number), smallPlaneTopic());
  }
  directory.write("TKRX.HLP", encodeHelpFile(planeFormatMagic, records));
  ASSERT_EQ(file.open(), HelpOpening::opened);
  for (const char* name : {"T10000", "T10511", "T10512", "T10513", "T11024", "T11299"}) {
    EXPECT_NE(file.findTopic(topicNameOf(name)), nullptr) << name;
  }
  EXPECT_EQ(file.findTopic(topicNameOf("T11300")), nullptr);
}

// One topic, then an index of that many entries, all of them leading to it.
std::string fileWithIndexOf(std::size_t entries) {
  const std::string topic = smallPlaneTopic();
  std::string index;
  for (std::size_t number = 0; number < entries; ++number) {
    // Eight digits fill the name exactly and make the order of the text the order of the numbers,
    // as the bisection needs.
    std::string name = std::to_string(10000000 + number);
    putName(index, name);
    putLong(index, static_cast<std::uint32_t>(helpHeaderSize));
  }
  return encodeHelpHeader(planeFormatMagic,
                          static_cast<std::uint32_t>(helpHeaderSize + topic.size())) +
         topic + index;
}

TEST_F(HelpFileTest, IndexLongerThanTheBoundMakesTheFileUnusable) {
  // Exactly the bound is still accepted, and the last entry must be found, so nothing was cut off.
  directory.write("TKRX.HLP", fileWithIndexOf(mostIndexEntries));
  ASSERT_EQ(file.open(), HelpOpening::opened);
  EXPECT_NE(file.findTopic(std::to_string(10000000 + mostIndexEntries - 1)), nullptr);
  file.close();

  // One entry more refuses the whole index instead of shortening it: even the first name is
  // unknown afterwards.
  directory.write("TKRX.HLP", fileWithIndexOf(mostIndexEntries + 1));
  file.setHelpFile("TKRX.HLP");
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  EXPECT_EQ(file.findTopic("10000000"), nullptr);
}

TEST_F(HelpFileTest, PlaneTopicWithRunsAndLinks) {
  // 2 x 3: "ab" and a run of three "-" then "c"; attributes a run of five 0x1F
  // and one 0x00 (itself a run).
  const std::string picture =
      "\x01"
      "ab\x00-\x03"
      "c"
      "\x00\x1F\x05\x00\x00\x01"s;
  // Expands to four flags of 0x20 and two of 0, one for each of the six cells. The picture gives
  // twelve bytes, six characters and six attributes, behind a single switch byte.
  const std::string flags = "\x01\x00\x20\x04\x00\x00\x02"s;
  // Top 0x85 is row 5 with the fixed-position bit 0x80. Link code 3 stands with two placed links
  // and no default link.
  directory.write(
      "TKRX.HLP",
      encodeHelpFile(
          planeFormatMagic,
          {{"HELP1", encodeTopicRecord({.height = 2,
                                        .width = 3,
                                        .top = 0x85,
                                        .left = 7,
                                        .linkCode = 3,
                                        .links = encodePlacedLink({1, 2, 2, 0x70, 1, 'b', "NEXT"}) +
                                                 encodePlacedLink({2, 1, 3, 0, 6, ' ', "RETURN"}),
                                        .picture = picture,
                                        .flags = flags})}}));
  // Asked for in lower case: the helper turns the name into the index's form, upper case and
  // padded to 8.
  const std::optional<HelpTopic> topic = topicAfterOpening("help1");
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->format, HelpFormat::planes);
  EXPECT_EQ(topic->height, 2);
  EXPECT_EQ(topic->width, 3);
  EXPECT_TRUE(topic->fixedPosition);
  EXPECT_EQ(topic->top, 5);
  EXPECT_EQ(topic->left, 7);
  EXPECT_FALSE(topic->defaultLink);
  const std::vector<Cell> cells = {{'a', 0x1F}, {'b', 0x1F}, {'-', 0x1F},
                                   {'-', 0x1F}, {'-', 0x1F}, {'c', 0x00}};
  EXPECT_EQ(topic->cells, cells);
  EXPECT_EQ(topic->cellFlags, (std::vector<std::uint8_t>{0x20, 0x20, 0x20, 0x20, 0, 0}));
  ASSERT_EQ(topic->placedLinks.size(), 2u);
  const HelpLink& first = topic->placedLinks[0];
  EXPECT_EQ(first.row, 1);
  EXPECT_EQ(first.column, 2);
  EXPECT_EQ(first.length, 2);
  EXPECT_EQ(first.highlight, 0x70);
  EXPECT_EQ(first.flags, 1);
  EXPECT_EQ(first.hotLetter, 'b');
  EXPECT_EQ(first.target, "NEXT    ");
  EXPECT_EQ(topic->placedLinks[1].target, "RETURN  ");
  EXPECT_EQ(topic->placedLinks[1].flags, 6);
}

}  // namespace
}  // namespace tkrx
