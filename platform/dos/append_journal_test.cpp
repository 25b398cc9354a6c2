/*
 * Checks the journal at three levels: records and their text in memory, the decision whether a
 * file is a torn remainder, and AppendJournal on real files. The record tests compare the ends and
 * checks with ones worked out from the joined parts, then send the record through journalText and
 * parsedJournal. The file tests go through ScriptedCalls, which can make a write fall short, and
 * compare the bytes on disk with the expected text.
 */
#include "platform/dos/append_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/dos/file_services_test_support.h"
#include "platform/dos/host_file_calls_fake.h"

namespace tkrx {
namespace {

const std::string unusedEnd = "0000000000000000 0000000000000000\n";
// Spelled out and not made with journalText, so that a change of the format shows up as a failure.
// The head of 94 characters and 18 unused ends of 34 make 706.
const std::string cleared = [] {
  std::string text =
      "0000000000000000 0000000000000000 0000000000000000 0000000000000000 0000000000000000 "
      "00000000\n";
  for (int n = 0; n < 18; ++n) {
    text += unusedEnd;
  }
  return text;
}();

// Device 7 and inode 9 stand for the file, so a test that passes 8 or 10 instead means another
// file.
AppendRecord recordOf(std::int64_t start, std::string_view before,
                      std::initializer_list<std::string_view> parts) {
  return appendRecordOf(7, 9, start, before, std::span(parts.begin(), parts.size()));
}

struct RecordCase {
  std::string name;
  std::int64_t start;
  std::string before;
  std::vector<std::string> parts;
  std::int64_t count;
  std::vector<std::int64_t> tornEnds;
};

// Without this a failing case would be printed with thousands of bytes of its parts.
void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << c.name;
}

class AppendRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(AppendRecordTest, CountsEveryByteAndHasATornEndAtEachBoundaryInside) {
  const RecordCase& c = GetParam();
  // These views point into the parameter's strings, which outlive the record's making.
  std::vector<std::string_view> parts(c.parts.begin(), c.parts.end());
  const AppendRecord record = appendRecordOf(7, 9, c.start, c.before, parts);
  EXPECT_EQ(record.count, c.count);
  std::vector<std::int64_t> ends;
  std::string all;
  for (const std::string& part : c.parts) {
    all += part;
  }
  for (const TornEnd& end : record.tornEnds) {
    ends.push_back(end.size);
    // The check at an end covers the append's bytes only, not those before the start: for a start
    // of 4000, the end at 4096 checks the first 96.
    EXPECT_EQ(end.check, byteCheck(std::string_view(all).substr(0, end.size - c.start)));
  }
  EXPECT_EQ(ends, c.tornEnds);
  const std::string_view before(c.before);
  EXPECT_EQ(record.checkBefore,
            byteCheck(before.substr(before.size() - std::min(before.size(), checkedBytesBefore))));
  // The text reads back as the same record.
  EXPECT_EQ(parsedJournal(journalText(record)), record);
}

// The cases differ in where the append lies against multiples of 4096. From 4000, 9002 bytes end
// at 13002 with three boundaries inside. From 4096, 4096 bytes touch 4096 and 8192 only as start
// and end, which gives no torn end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendRecordTest,
    testing::Values(RecordCase{"InsideOnePage", 10, "ONE\r\nTWO\r\n", {"", "NEW\r\n"}, 5, {}},
                    // The line end put first is one of the append's bytes.
                    RecordCase{"TheLineEndFirstCounts", 3, "ONE", {"\r\n", "NEW\r\n"}, 7, {}},
                    RecordCase{"AcrossPages",
                               4000,
                               std::string(4000, 'a'),
                               {"\r\n", std::string(9000, 'b')},
                               9002,
                               {4096, 8192, 12288}},
                    RecordCase{"EndingOnABoundaryHasNoTornEndThere",
                               4096,
                               std::string(20, 'a'),
                               {"", std::string(4096, 'b')},
                               4096,
                               {}},
                    RecordCase{"FromTheStart", 0, "", {"", std::string(5000, 'b')}, 5000, {4096}}),
    [](const testing::TestParamInfo<RecordCase>& record) { return record.param.name; });

TEST(ByteCheckTest, PiecesCheckAsTheWholeAndLengthsDiffer) {
  std::string bytes;
  // 40 bytes are one whole block of 32 and 8 more, so the cuts fall before, on and after the
  // block's end. The factor 37 makes all 40 bytes different, and a byte put in the wrong place
  // changes the words.
  for (int n = 0; n < 40; ++n) {
    bytes += static_cast<char>(n * 37);
  }
  const std::string_view all(bytes);
  for (std::size_t first = 0; first <= all.size(); ++first) {
    // Equal cuts give empty pieces, which must change nothing.
    for (std::size_t second = first; second <= all.size(); second += 3) {
      ByteCheck pieces;
      pieces.add(all.substr(0, first)).add(all.substr(first, second - first));
      pieces.add(all.substr(second));
      EXPECT_EQ(pieces.value(), byteCheck(all)) << first << " " << second;
    }
  }
  // The last bytes are padded with zeros, so these pairs differ only through the count that value
  // mixes in.
  EXPECT_NE(byteCheck("a"), byteCheck(std::string_view("a\0", 2)));
  EXPECT_NE(byteCheck(""), byteCheck(std::string_view("\0", 1)));
  EXPECT_NE(byteCheck("abcdefgh"), byteCheck("abcdefgi"));
}

TEST(JournalTextTest, ClearedIsALineOfZeros) {
  EXPECT_EQ(journalText({}), cleared);
  EXPECT_EQ(parsedJournal(cleared), AppendRecord{});
}

TEST(JournalTextTest, ARecordIsHexadecimalFields) {
  AppendRecord record;
  record.device = 0x803;
  record.inode = 0x1234;
  record.start = 4000;
  record.count = 5000;
  record.checkBefore = 0xFEDCBA9876543210ULL;
  record.tornEnds = {{4096, 0xA}};
  const std::string text = journalText(record);
  // The first 128 characters are the head of 94 and one end line of 34; 4000 is fa0 and 5000 is
  // 1388.
  EXPECT_EQ(text.substr(0, 128),
            "0000000000000803 0000000000001234 0000000000000fa0 0000000000001388 "
            "fedcba9876543210 00000001\n"
            "0000000000001000 000000000000000a\n");
  // Every record is as long as the cleared one, the ends not used all zeros.
  EXPECT_EQ(text.size(), cleared.size());
  EXPECT_EQ(text.substr(128, 34), unusedEnd);
}

// Each text breaks one rule of the form or of the values, starting mostly from a record that does
// parse.
TEST(JournalTextTest, WhatIsNoRecordOfAnAppendIsNone) {
  AppendRecord good;
  good.device = 1;
  good.inode = 2;
  good.start = 100;
  good.count = 5000;
  good.tornEnds = {{4096, 3}};
  const std::string text = journalText(good);
  // Stops the test if the good text is refused, as the refusals below would then prove nothing.
  ASSERT_EQ(parsedJournal(text), good);
  AppendRecord overflowing = good;
  // Start and count are each in range, but their sum would pass the largest offset.
  overflowing.start = std::numeric_limits<std::int64_t>::max() - 10;
  overflowing.tornEnds = {};
  AppendRecord tooLong = good;
  tooLong.count = journaledAppendMost + 1;
  AppendRecord endOutside = good;
  // The append runs from 100 to 5100, and an end at 5100 would be the whole append.
  endOutside.tornEnds = {{5100, 3}};
  AppendRecord endsOutOfOrder = good;
  // With 9000 bytes both ends lie inside the append, so only their order is wrong.
  endsOutOfOrder.count = 9000;
  endsOutOfOrder.tornEnds = {{8192, 3}, {4096, 3}};
  AppendRecord clearedWithAFile;
  // The count stays 0, and a cleared record may name no device.
  clearedWithAFile.device = 1;
  std::string withStartPastAnyFile = journalText(overflowing);
  // Two fields of 17 characters come before START, which puts it at 34.
  withStartPastAnyFile.replace(34, 16, "ffffffffffffffff");
  // Among the changed characters, 15 is the last digit of DEVICE and 16 the space after it; the
  // one at size - 2 is the last digit of an unused end line.
  for (const std::string& bad : {
           std::string(),
           std::string("0000000000009292000 0000000000000065535\n"),  // an older form
           text.substr(0, text.size() - 1),
           text + "\n",
           text + text,
           std::string(41, '0'),
           std::string(text).replace(text.size() - 2, 1, "1"),
           cleared + unusedEnd,
           text.substr(0, 94),
           std::string(text).replace(0, 1, "x"),
           std::string(text).replace(15, 1, "A"),
           std::string(text).replace(16, 1, "-"),
           journalText(overflowing),
           withStartPastAnyFile,
           journalText(tooLong),
           journalText(endOutside),
           journalText(endsOutOfOrder),
           journalText(clearedWithAFile),
           std::string(1 << 20, '0'),
       }) {
    // Only the start of the text is shown, as the last one is a megabyte long.
    EXPECT_EQ(parsedJournal(bad), std::nullopt) << bad.substr(0, 200);
  }
}

TEST(TornRemainderTest, OnlyTheSameFileAtATornEndWithItsOwnBytes) {
  const std::string before = "ONE\r\nTWO\r\n";
  const std::string bytes(9000, 'b');
  // 9000 bytes from 10 end at 9010, with torn ends at 4096 and 8192.
  const AppendRecord record = recordOf(10, before, {"", bytes});
  const std::string_view written(bytes);
  // The file at 4096 bytes holds 4096 - 10 = 4086 of the append's.
  const std::string_view ours = written.substr(0, 4086);
  EXPECT_TRUE(isTornRemainder(record, 7, 9, 4096, before, ours));
  EXPECT_TRUE(isTornRemainder(record, 7, 9, 8192, before, written.substr(0, 8182)));
  // Another file, or another size, or other bytes.
  EXPECT_FALSE(isTornRemainder(record, 8, 9, 4096, before, ours));
  EXPECT_FALSE(isTornRemainder(record, 7, 10, 4096, before, ours));
  // The bytes are the append's own, but 4097 is no recorded end. The sizes 10 and 9010 after it
  // are an append not begun and one completed.
  EXPECT_FALSE(isTornRemainder(record, 7, 9, 4097, before, written.substr(0, 4087)));
  EXPECT_FALSE(isTornRemainder(record, 7, 9, 10, before, ""));
  EXPECT_FALSE(isTornRemainder(record, 7, 9, 9010, before, written));
  std::string edited(ours);
  edited[100] = 'x';
  EXPECT_FALSE(isTornRemainder(record, 7, 9, 4096, before, edited));
  // Only the bytes before the start differ here, so checkBefore alone has to refuse it.
  EXPECT_FALSE(isTornRemainder(record, 7, 9, 4096, "ONE\r\nTWX\r\n", ours));
  // Whole lines up to the boundary are no fragment.
  const std::string lines = std::string(4084, 'b') + "\r\n";
  const AppendRecord ofLines = recordOf(10, before, {"", lines + bytes});
  EXPECT_FALSE(isTornRemainder(ofLines, 7, 9, 4096, before, lines));
}

class AppendJournalTest : public testing::Test {
 protected:
  TestDirectory directory;
  ScriptedCalls calls;
};

TEST_F(AppendJournalTest, ARecordReadsBackAsWrittenAndClearedOnceCleared) {
  AppendJournal journal;
  journal.name("H.JNL");
  EXPECT_EQ(journal.read(calls).record, AppendRecord{});
  // Reading a missing journal must not make it; only a write does.
  EXPECT_FALSE(std::filesystem::exists("H.JNL"));
  const AppendRecord record = recordOf(4000, "x", {"\r\n", std::string(9000, 'b')});
  EXPECT_EQ(journal.write(calls, record), 0);
  EXPECT_EQ(directory.read("H.JNL"), journalText(record));
  EXPECT_EQ(journal.read(calls).record, record);
  EXPECT_EQ(journal.clear(calls), 0);
  EXPECT_EQ(directory.read("H.JNL"), cleared);
  // A second journal opens its own handle, so what it reads comes from the file and not from the
  // first one's state.
  AppendJournal other;
  other.name("H.JNL");
  EXPECT_EQ(other.read(calls).record, AppendRecord{});
}

TEST_F(AppendJournalTest, ALongerJournalIsCutToTheRecord) {
  directory.write("H.JNL", std::string(5000, 'z'));
  AppendJournal journal;
  journal.name("H.JNL");
  // The read sees 707 of the 5000 bytes, and that is enough for the clear after it to cut the file
  // to 706.
  EXPECT_EQ(journal.read(calls).record, std::nullopt);
  EXPECT_EQ(journal.clear(calls), 0);
  EXPECT_EQ(directory.read("H.JNL"), cleared);
}

TEST_F(AppendJournalTest, AShortWriteIsAFailure) {
  AppendJournal journal;
  journal.name("H.JNL");
  calls.shortJournalWrites = 1;
  // A short write reports no error of its own, so ENOSPC has to come from AppendJournal::write.
  EXPECT_EQ(journal.write(calls, recordOf(0, "", {"", "NEW\r\n"})), ENOSPC);
}

TEST_F(AppendJournalTest, ALinkOrAnythingButAFileIsRefused) {
  // The link's target has contents that can be compared afterwards, to show that no record was
  // written through the link.
  directory.write("TKRX.INI", "INPUT FILE=Q.TXT\r\n");
  ASSERT_EQ(::symlink("TKRX.INI", "LINK.JNL"), 0);
  ASSERT_EQ(::mkfifo("PIPE.JNL", 0666), 0);
  std::filesystem::create_directory("DIR.JNL");
  for (const char* name : {"LINK.JNL", "PIPE.JNL", "DIR.JNL"}) {
    AppendJournal journal;
    journal.name(name);
    EXPECT_EQ(journal.read(calls).hostError, ENOTSUP) << name;
    EXPECT_EQ(journal.write(calls, recordOf(0, "", {"", "NEW\r\n"})), ENOTSUP) << name;
    // A directory can be opened for reading alone, so here it is the test for an ordinary file
    // that refuses it, not the open.
    EXPECT_EQ(readJournal(calls, name).hostError, ENOTSUP) << name;
  }
  EXPECT_EQ(directory.read("TKRX.INI"), "INPUT FILE=Q.TXT\r\n");
}

}  // namespace
}  // namespace tkrx
