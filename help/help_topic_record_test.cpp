/*
 * Checks readTopicRecord by encoding topic records, writing each to a file of its own and reading
 * it back from offset 0. The tests cover a topic of the pair format in full, the two ways its cell
 * flags may be laid out, records that must be refused, and the size limit on the stored parts. The
 * refusal tests start from a valid record or valid companion parts, so that the one thing altered
 * is what decides the outcome.
 */
#include "help/help_topic_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "help/help_compression.h"
#include "help/help_encoder.h"
#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

using namespace std::string_literals;

// A test using this fixture passes a whole encoded record to read and gets the topic or nothing.
class HelpTopicRecordTest : public ::testing::Test {
 protected:
  // Reads a topic record that a file of its own holds from its first byte.
  std::optional<HelpTopic> read(HelpFormat format, const std::string& record) {
    directory.write("TOPIC", record);
    std::optional<HelpFileReader> reader = HelpFileReader::open(dos, "TOPIC");
    // A file that can't be opened gives the same empty result as a refused record, so a test of
    // refusals also needs a record that is read.
    return reader ? readTopicRecord(*reader, format, 0) : std::nullopt;
  }

  TestDirectory directory;
  DosFileSystem dos;
};

TEST_F(HelpTopicRecordTest, PairTopicWithRunsAndADefaultLink) {
  // 1 x 5: "X" in 0x4F, a run of three "=" in 0x1E, "Y" in 0x07. Flags run too,
  // an odd count of bytes in 2-byte units.
  const std::string picture = "X\x4F\xFF=\x1E\x03Y\x07"s;
  // The run repeats the unit 40 40 twice, giving 4 bytes, and the unit 10 00 brings the total to
  // 6. For 5 cells at a byte each, the last byte is filler and must not turn up in cellFlags.
  const std::string flags = "\xFF\x40\x40\x02\x10\x00"s;
  const std::optional<HelpTopic> topic =
      read(HelpFormat::pairs,
           encodeTopicRecord(
               {.height = 1,
                .width = 5,
                .top = 3,
                .linkCode = 1,
                .links = encodeDefaultLink({.flags = 4, .hotLetter = 'n', .target = "NEXT"}),
                .picture = picture,
                .flags = flags}));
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
  // The target is encoded as NEXT and comes back filled with blanks to the 8 characters of a topic
  // name.
  EXPECT_EQ(topic->defaultLink->target, "NEXT    ");
  EXPECT_TRUE(topic->placedLinks.empty());
}

// The cell flags of a pair-format topic come as one byte a cell or as one
// 2-byte unit a cell whose first byte is the flag; the expanded length says
// which.
TEST_F(HelpTopicRecordTest, PairCellFlagsOneByteOrOneUnitACell) {
  // The refused lengths fit neither reading: 6 bytes for 4 cells, where 4 or 8 are needed, and 6
  // bytes for 2 cells, where 2 or 4 are. For one cell both readings take the first byte, so 2
  // bytes are no conflict.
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
    // The picture has the 2 bytes a cell that the width calls for, which leaves the flags to
    // decide whether the topic is read.
    const std::string picture = pairPart(std::string(static_cast<std::size_t>(c.width) * 2, 'x'));
    const std::string record = encodeTopicRecord(
        {.width = c.width, .links = "", .picture = picture, .flags = pairPart(c.flags)});
    const std::optional<HelpTopic> topic = read(HelpFormat::pairs, record);
    EXPECT_EQ(topic.has_value(), c.read.has_value()) << c.name;
    if (topic && c.read) {
      EXPECT_EQ(topic->cellFlags, *c.read) << c.name;
      EXPECT_EQ(topic->cells.size(), static_cast<std::size_t>(c.width)) << c.name;
    }
  }
}

TEST_F(HelpTopicRecordTest, BrokenTopicsAreRefused) {
  // One row of two cells with a single placed link across both. Link code 2 goes with one placed
  // link, while code 1 goes with the default link in the first test; code 3 below therefore claims
  // a link that isn't there.
  const StoredTopic good{.height = 1,
                         .width = 2,
                         .linkCode = 2,
                         .links = encodePlacedLink({1, 1, 2, 0, 0, ' ', "A"}),
                         .picture = plainPlanePart("ab\x1F\x1F"),
                         .flags = plainPlanePart("\x00\x00"s)};
  // Works on a copy, so each case differs from the good topic only by its own change.
  auto changed = [&](auto change) {
    StoredTopic topic = good;
    change(topic);
    return encodeTopicRecord(topic);
  };
  // The header takes 11 bytes and the placed link 14, so cutting at 10 ends inside the header and
  // cutting at 20 ends inside the link, which runs up to byte 25.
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
         // Starts inside the window but would end in column 2 + 2 - 1 = 3 of a window 2 wide.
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
  // Without this, a reader that refused everything would pass the cases below.
  ASSERT_TRUE(read(HelpFormat::planes, wholeRecord));
  for (const auto& c : cases) {
    EXPECT_FALSE(read(HelpFormat::planes, c.record)) << c.name;
  }
}

// Runs of one byte in the plane format, each of at most perRun copies.
std::string planeRuns(char value, std::size_t count, std::size_t perRun) {
  // Each run takes 3 bytes: marker, value and count. 2000 copies at 255 a run make 8 runs, 24
  // bytes; at 1 a run they make 6000 bytes. perRun must lie between 1 and 255, since 0 would never
  // finish and a larger count doesn't fit its byte.
  std::string runs;
  while (count > 0) {
    const std::size_t copies = std::min(count, perRun);
    runs += std::string{'\0', value, static_cast<char>(copies)};
    count -= copies;
  }
  return runs;
}

TEST_F(HelpTopicRecordTest, PartsMayHoldUpTo4001Bytes) {
  // A whole display of cells; written without runs the picture part just fits.
  const std::size_t cells = 25 * 80;
  // The oversized parts still expand to the right number of bytes, so only their stored length can
  // get them refused: 1 + 6000 + 24 = 6025 bytes for the picture and 1 + 6000 = 6001 for the
  // flags, against a limit of 4001.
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
    const std::string record = encodeTopicRecord(
        {.height = 25, .width = 80, .links = "", .picture = c.picture, .flags = c.flags});
    EXPECT_EQ(read(HelpFormat::planes, record).has_value(), c.read) << c.name;
  }
}

}  // namespace
}  // namespace tkrx
