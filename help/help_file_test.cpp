#include "help/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/help_bytes.h"
#include "help/help_compression.h"
#include "help/help_encoder.h"
#include "help/help_topic_record.h"
#include "platform/dosfs_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// A 1 x 2 topic "ab" in 0x1F and 0x2E, without runs.
std::string smallPlaneTopic() {
  return encodeTopicRecord({.height = 1,
                            .width = 2,
                            .links = "",
                            .picture = plainPlanePart("ab\x1F\x2E"s),
                            .flags = plainPlanePart("\x00\x00"s)});
}

std::string oneTopicFile(std::uint16_t magic = planeFormatMagic) {
  return encodeHelpFile(magic, {{"HELP1", smallPlaneTopic()}});
}

class HelpFileTest : public ::testing::Test {
 protected:
  HelpFileTest() { file.setHelpFile("TKRX.HLP"); }

  std::optional<HelpTopic> topicAfterOpening(const std::string& name) {
    if (file.open() != HelpOpening::opened) {
      return std::nullopt;
    }
    const HelpIndexEntry* entry = file.findTopic(topicNameOf(name));
    return entry == nullptr ? std::nullopt : file.readTopic(*entry);
  }

  TestDirectory directory;
  DosFileSystem dos;
  HelpFile file{dos, {}};
};

TEST_F(HelpFileTest, HeaderDecidesWhetherHelpIsAvailable) {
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
    file.setHelpFile("TKRX.HLP");
    EXPECT_EQ(file.open(), c.opening) << c.name;
  }
}

TEST_F(HelpFileTest, UnavailableUntilTheFileIsReadThenNotFoundWhenItGoes) {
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
  EXPECT_EQ(file.findTopic("HELP1   "), nullptr);
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  file.setHelpFile("   ");
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
}

TEST_F(HelpFileTest, FoundWithoutRegardToCaseAndAlongTheSearchPath) {
  std::filesystem::create_directories(directory.path() / "bin");
  std::filesystem::create_directories(directory.path() / "TKRX.HLP");  // not a file
  directory.write("bin/tkrx.hlp", oneTopicFile());
  HelpFile alongPath(dos, {"/nowhere;" + (directory.path() / "bin").string() + "/", ""});
  alongPath.setHelpFile("TKRX");
  EXPECT_EQ(alongPath.open(), HelpOpening::opened);

  std::filesystem::remove(directory.path() / "TKRX.HLP");
  directory.write("tkrx.hlp", oneTopicFile());
  file.setHelpFile("C:\\ELSEWHERE\\TKRX.HLP");
  EXPECT_EQ(file.open(), HelpOpening::opened);
}

// After the current directory and PATH: the program's directory, then
// ../share/tkrx beside it, as an install lays them out.
TEST_F(HelpFileTest, FoundBesideTheProgramAndInItsShareDirectory) {
  std::filesystem::create_directories(directory.path() / "bin");
  std::filesystem::create_directories(directory.path() / "share/tkrx");
  std::filesystem::create_directories(directory.path() / "work");
  std::filesystem::current_path(directory.path() / "work");
  const std::string program = (directory.path() / "bin/tkrx").string();
  const HelpSearch search{(directory.path() / "nowhere").string(), program};

  directory.write("share/tkrx/TKRX.HLP", oneTopicFile());
  HelpFile installed(dos, search);
  installed.setHelpFile("TKRX.HLP");
  EXPECT_EQ(installed.open(), HelpOpening::opened);

  // Beside the program comes first: a broken file there is what is read.
  directory.write("bin/tkrx.hlp", "broken");
  HelpFile beside(dos, search);
  beside.setHelpFile("TKRX.HLP");
  EXPECT_EQ(beside.open(), HelpOpening::unavailable);

  HelpFile unknownProgram(dos, {search.path, ""});
  unknownProgram.setHelpFile("TKRX.HLP");
  EXPECT_EQ(unknownProgram.open(), HelpOpening::unavailable);
}

TEST_F(HelpFileTest, IndexIsSearchedByBisectionToItsEnd) {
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
    EXPECT_EQ(entry->offset, helpHeaderSize + at * smallPlaneTopic().size());
    EXPECT_EQ(entry->rememberedLink, 1);
  }
  for (const char* missing :
       {"0       ", "AA      ", "HELP    ", "HELP3   ", "help1   ", "RETURN  ", "ZZZZZZZZ!"}) {
    EXPECT_EQ(file.findTopic(missing), nullptr) << missing;
  }
}

TEST_F(HelpFileTest, LongIndexIsReadWhole) {
  std::vector<std::pair<std::string, std::string>> records;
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
    std::string name = std::to_string(10000000 + number);
    putName(index, name);
    putLong(index, static_cast<std::uint32_t>(helpHeaderSize));
  }
  return encodeHelpHeader(planeFormatMagic,
                          static_cast<std::uint32_t>(helpHeaderSize + topic.size())) +
         topic + index;
}

TEST_F(HelpFileTest, IndexLongerThanTheBoundMakesTheFileUnusable) {
  directory.write("TKRX.HLP", fileWithIndexOf(mostIndexEntries));
  ASSERT_EQ(file.open(), HelpOpening::opened);
  EXPECT_NE(file.findTopic(std::to_string(10000000 + mostIndexEntries - 1)), nullptr);
  file.close();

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
  const std::string flags = "\x01\x00\x20\x04\x00\x00\x02"s;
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

TEST_F(HelpFileTest, PairTopicWithRunsAndADefaultLink) {
  // 1 x 5: "X" in 0x4F, a run of three "=" in 0x1E, "Y" in 0x07. Flags run too,
  // an odd count of bytes in 2-byte units.
  const std::string picture = "X\x4F\xFF=\x1E\x03Y\x07"s;
  const std::string flags = "\xFF\x40\x40\x02\x10\x00"s;
  directory.write(
      "TKRX.HLP",
      encodeHelpFile(
          pairFormatMagic,
          {{"HELP1", encodeTopicRecord({.height = 1,
                                        .width = 5,
                                        .top = 3,
                                        .linkCode = 1,
                                        .links = encodeDefaultLink(
                                            {.flags = 4, .hotLetter = 'n', .target = "NEXT"}),
                                        .picture = picture,
                                        .flags = flags})}}));
  const std::optional<HelpTopic> topic = topicAfterOpening("HELP1");
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->format, HelpFormat::pairs);
  EXPECT_FALSE(topic->fixedPosition);
  EXPECT_EQ(topic->top, 3);
  const std::vector<Cell> cells = {{'X', 0x4F}, {'=', 0x1E}, {'=', 0x1E}, {'=', 0x1E}, {'Y', 0x07}};
  EXPECT_EQ(topic->cells, cells);
  EXPECT_EQ(topic->cellFlags, (std::vector<std::uint8_t>{0x40, 0x40, 0x40, 0x40, 0x10}));
  ASSERT_TRUE(topic->defaultLink);
  EXPECT_EQ(topic->defaultLink->flags, 4);
  EXPECT_EQ(topic->defaultLink->hotLetter, 'n');
  EXPECT_EQ(topic->defaultLink->target, "NEXT    ");
  EXPECT_TRUE(topic->placedLinks.empty());
}

// The cell flags of a pair-format topic come as one byte a cell or as one
// 2-byte unit a cell whose first byte is the flag; the expanded length says
// which.
TEST_F(HelpFileTest, PairCellFlagsOneByteOrOneUnitACell) {
  const struct {
    const char* name;
    int width;
    std::string flags;  // expanded
    std::optional<std::vector<std::uint8_t>> read;
  } cases[] = {
      {"a byte a cell, odd count", 3, "\x40\x10\x02"s, {{0x40, 0x10, 0x02}}},
      {"a unit a cell, odd count", 3, "\x40\x00\x10\x00\x02\x00"s, {{0x40, 0x10, 0x02}}},
      {"a unit a cell, second bytes not zero",
       3,
       "\x40\x99\x10\x99\x02\x99"s,
       {{0x40, 0x10, 0x02}}},
      {"a byte a cell, even count", 2, "\x40\x10"s, {{0x40, 0x10}}},
      {"a unit a cell, even count", 2, "\x40\x00\x10\x00"s, {{0x40, 0x10}}},
      {"one cell: both readings agree", 1, "\x40\x00"s, {{0x40}}},
      {"fewer units than either", 3, "\x40\x10"s, std::nullopt},
      {"between the two", 4, "\x40\x10\x02\x00\x00\x00"s, std::nullopt},
      {"more units than cells", 2, "\x40\x00\x10\x00\x00\x00"s, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string picture = pairPart(std::string(static_cast<std::size_t>(c.width) * 2, 'x'));
    const std::string record = encodeTopicRecord(
        {.width = c.width, .links = "", .picture = picture, .flags = pairPart(c.flags)});
    directory.write("TKRX.HLP", encodeHelpFile(pairFormatMagic, {{"HELP1", record}}));
    file.setHelpFile("TKRX.HLP");
    const std::optional<HelpTopic> topic = topicAfterOpening("HELP1");
    EXPECT_EQ(topic.has_value(), c.read.has_value()) << c.name;
    if (topic && c.read) {
      EXPECT_EQ(topic->cellFlags, *c.read) << c.name;
      EXPECT_EQ(topic->cells.size(), static_cast<std::size_t>(c.width)) << c.name;
    }
  }
}

TEST_F(HelpFileTest, BrokenTopicsAreRefused) {
  const StoredTopic good{.height = 1,
                         .width = 2,
                         .linkCode = 2,
                         .links = encodePlacedLink({1, 1, 2, 0, 0, ' ', "A"}),
                         .picture = plainPlanePart("ab\x1F\x1F"),
                         .flags = plainPlanePart("\x00\x00"s)};
  auto changed = [&](auto change) {
    StoredTopic topic = good;
    change(topic);
    return encodeTopicRecord(topic);
  };
  const std::string wholeRecord = encodeTopicRecord(good);
  const struct {
    const char* name;
    std::string record;
  } cases[] = {
      {"no rows", changed([](StoredTopic& t) { t.height = 0; })},
      {"26 rows", changed([](StoredTopic& t) { t.height = 26; })},
      {"no columns", changed([](StoredTopic& t) { t.width = 0; })},
      {"81 columns", changed([](StoredTopic& t) { t.width = 81; })},
      {"picture too short for the window", changed([](StoredTopic& t) { t.width = 3; })},
      {"link row below the window", changed([](StoredTopic& t) {
         t.links = encodePlacedLink({2, 1, 1, 0, 0, ' ', "A"});
       })},
      {"link column right of the window", changed([](StoredTopic& t) {
         t.links = encodePlacedLink({1, 3, 1, 0, 0, ' ', "A"});
       })},
      {"link longer than the window", changed([](StoredTopic& t) {
         t.links = encodePlacedLink({1, 2, 2, 0, 0, ' ', "A"});
       })},
      {"link without cells", changed([](StoredTopic& t) {
         t.links = encodePlacedLink({1, 1, 0, 0, 0, ' ', "A"});
       })},
      {"link in row 0", changed([](StoredTopic& t) {
         t.links = encodePlacedLink({0, 1, 1, 0, 0, ' ', "A"});
       })},
      {"more links than the record holds", changed([](StoredTopic& t) { t.linkCode = 3; })},
      {"record cut in its header", wholeRecord.substr(0, 10)},
      {"record cut in its links", wholeRecord.substr(0, 20)},
      {"record cut in its flag part", wholeRecord.substr(0, wholeRecord.size() - 1)},
  };
  auto read = [&](const std::string& record) {
    directory.write("TOPIC", record);
    std::optional<HelpFileReader> reader = HelpFileReader::open(dos, "TOPIC");
    return readTopicRecord(*reader, HelpFormat::planes, 0);
  };
  ASSERT_TRUE(read(wholeRecord));
  for (const auto& c : cases) {
    EXPECT_FALSE(read(c.record)) << c.name;
  }
}

// Runs of one byte in the plane format, each of at most perRun copies.
std::string planeRuns(char value, std::size_t count, std::size_t perRun) {
  std::string runs;
  while (count > 0) {
    const std::size_t copies = std::min(count, perRun);
    runs += std::string{'\0', value, static_cast<char>(copies)};
    count -= copies;
  }
  return runs;
}

TEST_F(HelpFileTest, PartsMayHoldUpTo4001Bytes) {
  // A whole display of cells; written without runs the picture part just fits.
  const std::size_t cells = 25 * 80;
  const struct {
    const char* name;
    std::string picture;
    std::string flags;
    bool read;
  } cases[] = {
      {"both parts without runs", plainPlanePart(std::string(cells * 2, 'x')),
       plainPlanePart(std::string(cells, '\0')), true},
      {"picture part over the limit",
       "\x01" + planeRuns('x', cells, 1) + planeRuns('\x1F', cells, 255),
       plainPlanePart(std::string(cells, '\0')), false},
      {"flag part over the limit", plainPlanePart(std::string(cells * 2, 'x')),
       "\x01" + planeRuns('\0', cells, 1), false},
  };
  for (const auto& c : cases) {
    directory.write("TKRX.HLP", encodeHelpFile(planeFormatMagic,
                                               {{"HELP1", encodeTopicRecord({.height = 25,
                                                                             .width = 80,
                                                                             .links = "",
                                                                             .picture = c.picture,
                                                                             .flags = c.flags})}}));
    file.setHelpFile("TKRX.HLP");
    EXPECT_EQ(topicAfterOpening("HELP1").has_value(), c.read) << c.name;
  }
}

}  // namespace
}  // namespace tkrx
