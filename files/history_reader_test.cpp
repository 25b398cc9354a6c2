/*
 * Walks small histories held in memory and the same kind of bytes read from a real file, and
 * compares what HistoryReader yields with lines written out by hand. The in-memory walk is checked
 * first, case by case, and then serves as the reference for the walk that reads a file in blocks.
 * Both go through linesOf, which copies each yielded line into a SeenLine before asking for the
 * next. The last tests call readHistoryFields directly, on text it accepts and text it refuses.
 */
#include "files/history_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/file_services_test_support.h"
#include "platform/dos/host_file_calls_fake.h"

namespace tkrx {
namespace {

// Two-digit years are expanded from this year, so the expected dates below hold only for 2026.
constexpr int thisYear = 2026;

// A line as the tests write it down: where it stands, its length, its kind and its text.
struct SeenLine {
  std::int64_t offset;
  std::int64_t length;
  HistoryLineKind kind;
  std::string text;

  // Lets EXPECT_EQ compare whole vectors. The ended flag and the fields of a HistoryLine are not
  // carried over, so these comparisons do not cover them.
  bool operator==(const SeenLine&) const = default;
};

// Googletest finds this by argument-dependent lookup when a comparison fails. The kind is printed
// as its number because a scoped enum has no stream output of its own.
void PrintTo(const SeenLine& line, std::ostream* out) {
  *out << "{" << line.offset << ", " << line.length << ", " << static_cast<int>(line.kind) << ", \""
       << line.text << "\"}";
}

std::vector<SeenLine> linesOf(HistoryReader& reader) {
  std::vector<SeenLine> lines;
  while (const HistoryLine* line = reader.next()) {
    // The text is copied into a string because the reader's view of it lasts only until the next
    // call of next.
    lines.push_back({line->offset, line->length, line->kind, std::string(line->text)});
  }
  return lines;
}

std::vector<SeenLine> linesOf(std::string_view bytes) {
  HistoryReader reader(bytes, thisYear);
  return linesOf(reader);
}

constexpr std::string_view quote = "\"XYZ\",50.125,03/15/94,51.25,49.875,123400";
// 41 bytes. The expected offsets are sums of this and the line ends: with CR LF, the second line
// starts at 43 and the third at 86.
constexpr std::int64_t quoteLength = quote.size();

using Kind = HistoryLineKind;

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct WalkCase {
  std::string name;
  std::string bytes;
  std::vector<SeenLine> lines;
};

// Prints the name alone, as the bytes hold control characters.
void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << c.name;
}

class HistoryWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(HistoryWalkTest, YieldsEachLineWithItsOffsetAndKind) {
  EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines);
}

// A std::string, so that the cases can join it to line ends with +.
const std::string q(quote);
// 81 bytes, one more than a history line may have; the case with exactly 80 holds the other side
// of the limit.
const std::string longLine(historyLineMost + 1, 'x');

// Each expected offset is the sum of the lengths before it, line ends included. In the case of the
// end mark, the first quote takes 43 bytes, the Ctrl-Z stands at 43 with length 1, and the next
// quote starts at 44. In "a\r\r\n" the first CR ends "a" (2 bytes) and the CR LF left over is a
// blank line of its own. A line that is too long keeps its full length but gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryWalkTest,
    testing::Values(
        WalkCase{"Empty", "", {}},
        WalkCase{"CrLf",
                 q + "\r\n" + q + "\r\n",
                 {{0, quoteLength + 2, Kind::quote, q},
                  {quoteLength + 2, quoteLength + 2, Kind::quote, q}}},
        WalkCase{"LfAndCrAloneEndLinesToo",
                 q + "\n" + q + "\r" + q,
                 {{0, quoteLength + 1, Kind::quote, q},
                  {quoteLength + 1, quoteLength + 1, Kind::quote, q},
                  {2 * quoteLength + 2, quoteLength, Kind::quote, q}}},
        WalkCase{"TwoCrsAreTwoLineEnds",
                 "a\r\r\n",
                 {{0, 2, Kind::notQuote, "a"}, {2, 2, Kind::blank, ""}}},
        // The converter appends after an editor's Ctrl-Z: the quotes after it are read.
        WalkCase{"CtrlZAtALineStartIsAnEndMark",
                 q + "\r\n\x1a" + q + "\r\n",
                 {{0, quoteLength + 2, Kind::quote, q},
                  {quoteLength + 2, 1, Kind::endMark, ""},
                  {quoteLength + 3, quoteLength + 2, Kind::quote, q}}},
        WalkCase{"CtrlZEndsTheLineItIsIn",
                 "note\x1a" + q + "\r\n",
                 {{0, 5, Kind::notQuote, "note"}, {5, quoteLength + 2, Kind::quote, q}}},
        WalkCase{"BlankLines", "\r\n\n", {{0, 2, Kind::blank, ""}, {2, 1, Kind::blank, ""}}},
        WalkCase{"NulBytes",
                 std::string("\0\0\0", 3) + q + "\r\n",
                 {{0, quoteLength + 5, Kind::notQuote, std::string("\0\0\0", 3) + q}}},
        WalkCase{"LongerThanAnyHistoryLine",
                 longLine + "\r\n" + q,
                 {{0, static_cast<std::int64_t>(longLine.size()) + 2, Kind::tooLong, ""},
                  {static_cast<std::int64_t>(longLine.size()) + 2, quoteLength, Kind::quote, q}}},
        WalkCase{"TheLongestHistoryLine",
                 std::string(historyLineMost, 'x'),
                 {{0, historyLineMost, Kind::notQuote, std::string(historyLineMost, 'x')}}},
        WalkCase{"AFragment",
                 q + "\r\n\"XYZ\",50.1",
                 {{0, quoteLength + 2, Kind::quote, q},
                  {quoteLength + 2, 10, Kind::notQuote, "\"XYZ\",50.1"}}}),
    [](const testing::TestParamInfo<WalkCase>& walk) { return walk.param.name; });

TEST(HistoryWalkTest, LinesOfAnUnfinishedWriteAreSkipped) {
  const std::string bytes = q + "\r\n" + q + "\r\n" + q + "\r\n";
  HistoryReader reader(bytes, thisYear);
  // The write began at the second line and had more bytes to add than the file holds.
  reader.markUnfinished(quoteLength + 2, 10 * quoteLength);
  // The marked range is [43, 410) while the file has 129 bytes. What counts is where a line
  // begins: 0 lies before the range, 43 is its first offset and 86 lies inside it.
  const std::vector<SeenLine> lines = linesOf(reader);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].kind, Kind::quote);
  EXPECT_EQ(lines[1].kind, Kind::unfinished);
  EXPECT_EQ(lines[2].kind, Kind::unfinished);
}

class HistoryFileWalkTest : public testing::Test {
 protected:
  // Writes the bytes to a file, walks it and closes it. The results are left in members so that a
  // test can check them after the reader and the handle are gone, and both error codes are taken
  // before the close, so they tell of the walk.
  std::vector<SeenLine> fileLinesOf(const std::string& bytes) {
    directory.write("CHISTORY.TXT", bytes);
    const int handle = dos.open(hostPathOf("CHISTORY.TXT")).value;
    HistoryReader reader(dos, handle, thisYear);
    std::vector<SeenLine> lines = linesOf(reader);
    failure = reader.failure();
    hostError = dos.lastHostError();
    dos.close(handle);
    return lines;
  }

  TestDirectory directory;
  ScriptedCalls calls;
  // Built from calls, which must therefore be declared before it: members are initialized in the
  // order of their declaration.
  DosFileSystem dos{calls};
  DosError failure = noError;
  int hostError = 0;
};

TEST_F(HistoryFileWalkTest, ReadInBlocksAsInMemory) {
  // Lines of every length across the block boundaries, a CR LF split by one, a line of a
  // megabyte.
  std::string bytes;
  // The filler lines run from 0 to 96 bytes, so they include blank lines and lines over the limit
  // of 80. As 97 and 3 share no factor, each length comes up with a lone CR as well as with CR LF.
  for (int n = 0; bytes.size() < 600 * 1024; ++n) {
    bytes += std::string(static_cast<std::size_t>(n % 97), 'a') + (n % 3 == 0 ? "\r" : "\r\n");
    bytes += q + "\r\n";
  }
  // Puts the CR at offset 262143 and the LF at 262144, on either side of the 256 KB mark.
  bytes.insert(256 * 1024 - 1, "\r\n");
  bytes += std::string(1024 * 1024, 'z') + "\r\n" + q;
  EXPECT_EQ(fileLinesOf(bytes), linesOf(bytes));
  EXPECT_EQ(failure, noError);
}

TEST_F(HistoryFileWalkTest, AFailedReadEndsTheWalkAndIsSaid) {
  calls.readFailures = 2;
  // No line comes before the failure, so the list looks like that of an empty history; only
  // failure tells the two apart.
  EXPECT_TRUE(fileLinesOf(q + "\r\n").empty());
  EXPECT_NE(failure, noError);
  EXPECT_EQ(hostError, EIO);
}

TEST_F(HistoryFileWalkTest, AnEarlierLineIsLookedAtInTheBlockOrRead) {
  const std::string far(300 * 1024, 'x');
  directory.write("CHISTORY.TXT", q + "\r\n" + far + "\r\n" + q + "\r\nlast");
  const int handle = dos.open(hostPathOf("CHISTORY.TXT")).value;
  HistoryReader reader(dos, handle, thisYear);
  const HistoryLine* line = reader.next();
  // The long line starts at 43 and is yielded once, as too long. The bound is 43 + 307200 =
  // 307243, so the loop stops at the quote after it, which starts at 307245.
  while (line != nullptr &&
         line->offset < quoteLength + 2 + static_cast<std::int64_t>(far.size())) {
    line = reader.next();
  }
  ASSERT_NE(line, nullptr);
  // The first line is no longer among the bytes at hand: it is read.
  EXPECT_TRUE(reader.holdsAt(0, q));
  // A prefix of the line does not match: the byte after it is a digit of the volume, not a line
  // end.
  EXPECT_FALSE(reader.holdsAt(0, q.substr(0, q.size() - 1)));
  // The last has no line end yet.
  while (line != nullptr && line->text != "last") {
    line = reader.next();
  }
  EXPECT_FALSE(reader.holdsAt(line->offset, "last"));
  dos.close(handle);
  const std::string bytes = q + "\n" + q;
  HistoryReader inMemory(bytes, thisYear);
  EXPECT_TRUE(inMemory.holdsAt(0, q));
}

TEST(HistoryFieldsTest, ReadsAHistoryLine) {
  const std::optional<HistoryFields> fields =
      readHistoryFields("\"BRK A\",1600,12/22/26,1605,1590,1200", thisYear);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->ticker, "BRK A");
  EXPECT_EQ(fields->last, "1600");
  EXPECT_EQ(fields->date, (HistoryDate{2026, 12, 22}));
  EXPECT_EQ(fields->high, "1605");
  EXPECT_EQ(fields->low, "1590");
  EXPECT_EQ(fields->volume, "1200");
  // A comma in a ticker is found from the end of the line.
  ASSERT_TRUE(readHistoryFields("\"A,B\",0.5,1/2/94,1,0,-5", thisYear));
  EXPECT_EQ(readHistoryFields("\"A,B\",0.5,1/2/94,1,0,-5", thisYear)->ticker, "A,B");
  // One digit is enough for the month and for the day.
  EXPECT_EQ(readHistoryFields("\"A,B\",0.5,1/2/94,1,0,-5", thisYear)->date,
            (HistoryDate{1994, 1, 2}));
  // The year by the one rule of two-digit years.
  EXPECT_EQ(readHistoryFields("\"X\",1,01/02/27,1,1,1", thisYear)->date.year, 2027);
  // With 2026 as this year, 27 still reads as 2027 but 28 goes back to 1928.
  EXPECT_EQ(readHistoryFields("\"X\",1,01/02/28,1,1,1", thisYear)->date.year, 1928);
}

// Most entries spoil one part of a good line: a field left out, a volume that is not whole digits,
// a price with nothing after its point, a month 13, a year of four digits, a ticker that is empty
// or has no quotes.
TEST(HistoryFieldsTest, RefusesWhatIsNoHistoryLine) {
  for (const std::string_view line : {
           "",
           "\"IBM\",95.875,12/22/26,96.25,94.1",
           "\"IBM\",95.875,12/22/26,96.25,94.125,45132x0",
           "\"IBM\",95.875,12/22/26,96.25,94.125,4513.5",
           "\"IBM\",95.,12/22/26,96.25,94.125,1",
           "\"IBM\",,12/22/26,96.25,94.125,1",
           "\"IBM\",95.875,13/22/26,96.25,94.125,1",
           "\"IBM\",95.875,02/29/26,96.25,94.125,1",
           "\"IBM\",95.875,12/22/2026,96.25,94.125,1",
           "\"IBM\",95.875,12/022/26,96.25,94.125,1",
           "\"\",95.875,12/22/26,96.25,94.125,1",
           "IBM,95.875,12/22/26,96.25,94.125,1",
           "IBM,D,12/22/26,96.25,94.125,95.875,1",
           "Quotes are delayed at least 15 minutes.",
       }) {
    EXPECT_FALSE(readHistoryFields(line, thisYear)) << line;
  }
  EXPECT_FALSE(readHistoryFields(std::string_view("\"I\0M\",1,12/22/26,1,1,1", 21), thisYear));
  // The day is checked against the expanded year: 2024 has a February 29, while the same date in
  // 2026 is refused above.
  EXPECT_TRUE(readHistoryFields("\"IBM\",95.875,02/29/24,96.25,94.125,1", thisYear));
}

}  // namespace
}  // namespace tkrx
