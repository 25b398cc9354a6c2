/*
 * Builds help files byte by byte in a test directory and checks how HelpFile opens them, searches
 * their index and decodes their topics. The order of use is setHelpFile, open, findTopic and
 * readTopic, since the index that findTopic searches comes from open. Both picture formats are
 * covered, with runs and without. Broken records go straight to readTopicRecord, with no index
 * between, and the last test checks the size limit on the stored parts.
 */
#include "screen/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dosfs_test_support.h"
#include "screen/help_file_fixture.h"
#include "screen/help_topic_record.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// A 1 x 2 topic "ab" in 0x1F and 0x2E, without runs.
std::string smallPlaneTopic() {
  // The characters come first and their attributes after them, so "a" gets 0x1F and "b" gets 0x2E.
  return topicRecordBytes({.height = 1,
                           .width = 2,
                           .links = "",
                           .picture = plainPlanePart("ab\x1F\x2E"s),
                           .flags = plainPlanePart("\x00\x00"s)});
}

// The topic is in the plane format whichever magic is given. That serves the tests that use this
// helper, as they open the file and search its index but do not decode the topic.
std::string oneTopicFile(std::uint16_t magic = planeFormatMagic) {
  return helpFileBytes(magic, {{"HELP1", smallPlaneTopic()}});
}

class HelpFileTest : public ::testing::Test {
 protected:
  HelpFileTest() { file.setHelpFile("TKRX.HLP"); }

  // Gives nothing when the file does not open, the name is not in the index or the record is
  // refused, so a test that expects a refusal cannot tell these apart.
  std::optional<HelpTopic> topicAfterOpening(const std::string& name) {
    if (file.open() != HelpOpening::opened) {
      return std::nullopt;
    }
    const HelpIndexEntry* entry = file.findTopic(topicNameOf(name));
    return entry == nullptr ? std::nullopt : file.readTopic(*entry);
  }

  TestDirectory directory;
  // The search path is empty here; the test of the search path makes a HelpFile of its own.
  HelpFile file{""};
};

TEST_F(HelpFileTest, HeaderDecidesWhetherHelpIsAvailable) {
  const struct {
    const char* name;
    std::string bytes;
    HelpOpening opening;
  } cases[] = {
      {"empty file", "", HelpOpening::unavailable},
      {"five bytes", "\xE0\x49\x07\x00\x00"s, HelpOpening::unavailable},
      {"other magic", wordBytes(0x49DF) + longBytes(7), HelpOpening::unavailable},
      {"index at 6", wordBytes(planeFormatMagic) + longBytes(6), HelpOpening::unavailable},
      {"index at 0", wordBytes(pairFormatMagic) + longBytes(0), HelpOpening::unavailable},
      {"index at 7, empty", wordBytes(planeFormatMagic) + longBytes(7), HelpOpening::opened},
      {"index past the end", wordBytes(pairFormatMagic) + longBytes(1000), HelpOpening::opened},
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
  // A failed open is not final: the third one, after the file has been written, succeeds.
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  directory.write("TKRX.HLP", oneTopicFile());
  EXPECT_EQ(file.open(), HelpOpening::opened);
  file.close();
  std::filesystem::remove(directory.path() / "TKRX.HLP");
  // Once the index has been read, a file that has gone gives notFound and no longer unavailable.
  EXPECT_EQ(file.open(), HelpOpening::notFound);
  // The index is kept for the run: the topic is still known.
  EXPECT_NE(file.findTopic("HELP1   "), nullptr);
}

TEST_F(HelpFileTest, NewNameDropsTheIndex) {
  directory.write("TKRX.HLP", oneTopicFile());
  ASSERT_EQ(file.open(), HelpOpening::opened);
  file.setHelpFile("OTHER");
  // Checked before the next open, so it is the new name itself that drops the index.
  EXPECT_EQ(file.findTopic("HELP1   "), nullptr);
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
  file.setHelpFile("   ");
  EXPECT_EQ(file.open(), HelpOpening::unavailable);
}

TEST_F(HelpFileTest, FoundWithoutRegardToCaseAndAlongTheSearchPath) {
  std::filesystem::create_directories(directory.path() / "bin");
  std::filesystem::create_directories(directory.path() / "TKRX.HLP");  // not a file
  directory.write("bin/tkrx.hlp", oneTopicFile());
  // The first directory on the path does not exist and the second ends in a slash; neither may
  // stop the search. The name is given without its extension and the file is in lower case.
  HelpFile alongPath("/nowhere;" + (directory.path() / "bin").string() + "/");
  alongPath.setHelpFile("TKRX");
  EXPECT_EQ(alongPath.open(), HelpOpening::opened);

  // The directory of that name is empty, so remove can take it away.
  std::filesystem::remove(directory.path() / "TKRX.HLP");
  directory.write("tkrx.hlp", oneTopicFile());
  // The drive and directory in the name do not count: the file is found in the test directory
  // although the name points elsewhere.
  file.setHelpFile("C:\\ELSEWHERE\\TKRX.HLP");
  EXPECT_EQ(file.open(), HelpOpening::opened);
}

TEST_F(HelpFileTest, IndexIsSearchedByBisectionToItsEnd) {
  // A bisection needs the names in ascending byte order, so a name added here must keep it.
  const std::vector<std::string> names = {"A", "B", "HELP1", "HELP2", "INI", "RETURNS", "ZZZZZZZZ"};
  std::vector<std::pair<std::string, std::string>> records;
  for (const std::string& name : names) {
    records.emplace_back(name, smallPlaneTopic());
  }
  // Five bytes after the last record are a short record: the index ends there.
  directory.write("TKRX.HLP", helpFileBytes(planeFormatMagic, records) + "HELP3"s);
  ASSERT_EQ(file.open(), HelpOpening::opened);
  for (std::size_t at = 0; at < names.size(); ++at) {
    const HelpIndexEntry* entry = file.findTopic(topicNameOf(names[at]));
    ASSERT_NE(entry, nullptr) << names[at];
    // The records are equally long and follow one another straight after the header, so the offset
    // grows by one record size for each name.
    EXPECT_EQ(entry->offset, helpHeaderSize + at * smallPlaneTopic().size());
    EXPECT_EQ(entry->rememberedLink, 1);
  }
  // These fall before the first name, between two names, on a part of a longer name, on the cut
  // record and past the last name. "help1" shows that findTopic compares case exactly; topicNameOf
  // is what turns a lower-case name into the stored form.
  for (const char* missing :
       {"0       ", "AA      ", "HELP    ", "HELP3   ", "help1   ", "RETURN  ", "ZZZZZZZZ!"}) {
    EXPECT_EQ(file.findTopic(missing), nullptr) << missing;
  }
}

TEST_F(HelpFileTest, LongIndexIsReadWhole) {
  std::vector<std::pair<std::string, std::string>> records;
  for (int number = 0; number < 1300; ++number) {
    // Counting from 10000 gives all names five digits, so their numeric order is also their byte
    // order.
    records.emplace_back("T" + std::to_string(10000 + number), smallPlaneTopic());
  }
  directory.write("TKRX.HLP", helpFileBytes(planeFormatMagic, records));
  ASSERT_EQ(file.open(), HelpOpening::opened);
  // The probes are the first and last entries and those around positions 512 and 1024: T10512
  // stands at 512 and T11024 at 1024, counted from 0.
  for (const char* name : {"T10000", "T10511", "T10512", "T10513", "T11024", "T11299"}) {
    EXPECT_NE(file.findTopic(topicNameOf(name)), nullptr) << name;
  }
  EXPECT_EQ(file.findTopic(topicNameOf("T11300")), nullptr);
}

TEST_F(HelpFileTest, PlaneTopicWithRunsAndLinks) {
  // 2 x 3: "ab" and a run of three "-" then "c"; attributes a run of five 0x1F
  // and one 0x00 (itself a run).
  const std::string picture =
      "\x01"
      "ab\x00-\x03"
      "c"
      "\x00\x1F\x05\x00\x00\x01"s;
  // The leading 0x01 says that runs follow, each a zero, the byte and a count: here four of 0x20
  // and two of 0x00. As zero marks a run, a zero value has to be written as one, even for a single
  // copy.
  const std::string flags = "\x01\x00\x20\x04\x00\x00\x02"s;
  directory.write(
      "TKRX.HLP",
      helpFileBytes(
          planeFormatMagic,
          {{"HELP1", topicRecordBytes({.height = 2,
                                       .width = 3,
                                       .top = 0x85,
                                       .left = 7,
                                       .linkCode = 3,
                                       .links = placedLinkBytes({1, 2, 2, 0x70, 1, 'b', "NEXT"}) +
                                                placedLinkBytes({2, 1, 3, 0, 6, ' ', "RETURN"}),
                                       .picture = picture,
                                       .flags = flags})}}));
  const std::optional<HelpTopic> topic = topicAfterOpening("help1");
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->format, HelpFormat::planes);
  EXPECT_EQ(topic->height, 2);
  EXPECT_EQ(topic->width, 3);
  // The top byte 0x85 holds two values: its high bit fixes the position and the rest, 5, is the
  // row.
  EXPECT_TRUE(topic->fixedPosition);
  EXPECT_EQ(topic->top, 5);
  EXPECT_EQ(topic->left, 7);
  // Link code 3 stands for two placed links, where code 1 in the pair format test gives a default
  // link.
  EXPECT_FALSE(topic->defaultLink);
  // Cells go row by row, and the run of "-" crosses from the end of the first row into the second.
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
  // The run repeats the unit 0x40 0x40 twice, which makes four flags. The last unit brings 0x10
  // for the fifth cell and a zero that only fills up the unit and is not kept.
  const std::string flags = "\xFF\x40\x40\x02\x10\x00"s;
  directory.write(
      "TKRX.HLP",
      helpFileBytes(
          pairFormatMagic,
          {{"HELP1", topicRecordBytes({.height = 1,
                                       .width = 5,
                                       .top = 3,
                                       .linkCode = 1,
                                       .links = defaultLinkBytes(
                                           {.flags = 4, .hotLetter = 'n', .target = "NEXT"}),
                                       .picture = picture,
                                       .flags = flags})}}));
  const std::optional<HelpTopic> topic = topicAfterOpening("HELP1");
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->format, HelpFormat::pairs);
  // The top byte 3 lacks the high bit, so the position is not fixed, yet the row is still read.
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

TEST_F(HelpFileTest, BrokenTopicsAreRefused) {
  // A record that reads well, so that each case below is refused for its one change alone. With
  // width 3, for instance, the picture would need six bytes and has four.
  const FixtureTopic good{.height = 1,
                          .width = 2,
                          .linkCode = 2,
                          .links = placedLinkBytes({1, 1, 2, 0, 0, ' ', "A"}),
                          .picture = plainPlanePart("ab\x1F\x1F"),
                          .flags = plainPlanePart("\x00\x00"s)};
  // Works on a copy of the good topic, so changes do not add up from case to case.
  auto changed = [&](auto change) {
    FixtureTopic topic = good;
    change(topic);
    return topicRecordBytes(topic);
  };
  const std::string wholeRecord = topicRecordBytes(good);
  const struct {
    const char* name;
    std::string record;
  } cases[] = {
      {"no rows", changed([](FixtureTopic& t) { t.height = 0; })},
      {"26 rows", changed([](FixtureTopic& t) { t.height = 26; })},
      {"no columns", changed([](FixtureTopic& t) { t.width = 0; })},
      {"81 columns", changed([](FixtureTopic& t) { t.width = 81; })},
      {"picture too short for the window", changed([](FixtureTopic& t) { t.width = 3; })},
      {"link row below the window", changed([](FixtureTopic& t) {
         t.links = placedLinkBytes({2, 1, 1, 0, 0, ' ', "A"});
       })},
      {"link column right of the window", changed([](FixtureTopic& t) {
         t.links = placedLinkBytes({1, 3, 1, 0, 0, ' ', "A"});
       })},
      {"link longer than the window", changed([](FixtureTopic& t) {
         t.links = placedLinkBytes({1, 2, 2, 0, 0, ' ', "A"});
       })},
      {"link without cells", changed([](FixtureTopic& t) {
         t.links = placedLinkBytes({1, 1, 0, 0, 0, ' ', "A"});
       })},
      {"link in row 0", changed([](FixtureTopic& t) {
         t.links = placedLinkBytes({0, 1, 1, 0, 0, ' ', "A"});
       })},
      {"more links than the record holds", changed([](FixtureTopic& t) { t.linkCode = 3; })},
      {"record cut in its header", wholeRecord.substr(0, 10)},
      {"record cut in its links", wholeRecord.substr(0, 20)},
      {"record cut in its flag part", wholeRecord.substr(0, wholeRecord.size() - 1)},
  };
  // The file holds the bare record at offset 0, without header or index, so a refusal can only
  // come from decoding the record.
  auto read = [&](const std::string& record) {
    directory.write("TOPIC", record);
    std::optional<HelpFileReader> reader = HelpFileReader::open("TOPIC");
    return readTopicRecord(*reader, HelpFormat::planes, 0);
  };
  // Without this check the refusals below would prove nothing.
  ASSERT_TRUE(read(wholeRecord));
  for (const auto& c : cases) {
    EXPECT_FALSE(read(c.record)) << c.name;
  }
}

// Runs of one byte in the plane format, each of at most perRun copies.
std::string planeRuns(char value, std::size_t count, std::size_t perRun) {
  std::string runs;
  while (count > 0) {
    // The last run takes what is left: 2000 bytes at 255 a run give seven full runs and one of
    // 215. The count is stored in one byte, so perRun must not be above 255.
    const std::size_t copies = std::min(count, perRun);
    runs += std::string{'\0', value, static_cast<char>(copies)};
    count -= copies;
  }
  return runs;
}

TEST_F(HelpFileTest, PartsMayHoldUpTo4001Bytes) {
  // A whole display of cells; written without runs the picture part just fits.
  const std::size_t cells = 25 * 80;
  // The parts over the limit would expand to the right number of cells; it is their stored size
  // that is too large. Runs of one copy take three bytes for each value, so 2000 flags need 6001
  // bytes with the leading one.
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
    directory.write("TKRX.HLP", helpFileBytes(planeFormatMagic,
                                              {{"HELP1", topicRecordBytes({.height = 25,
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
