/*
 * Checks the journal's exact text, its refusal of damaged text and the sizes at which a cut is
 * made.
 */
#include "platform/append_journal.h"

#include <gtest/gtest.h>

#include "platform/dosfs_test_support.h"

namespace tkrx {
namespace {

TEST(AppendJournalTest, ARecordReadsBackAsWrittenAndIsGoneWhenRemoved) {
  TestDirectory directory;
  EXPECT_EQ(writeJournal("H.JNL", {9292000, 65535}), 0);
  EXPECT_EQ(directory.read("H.JNL"), "9292000 65535\n");
  const JournalRead read = readJournal("H.JNL");
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.record, (AppendRecord{9292000, 65535}));
  EXPECT_EQ(removeJournal("H.JNL"), 0);
  EXPECT_FALSE(readJournal("H.JNL").found);
  EXPECT_EQ(removeJournal("H.JNL"), 0);
}

TEST(AppendJournalTest, AJournalThatIsNoWholeRecordHoldsNone) {
  TestDirectory directory;
  // The first four are what a write cut short could leave of a 14-byte record; the fourth lacks
  // only its line feed. The others have a minus sign, a blank, number or line feed too many, or a
  // letter.
  for (const char* text : {"", "92", "9292000 655", "9292000 65535", "-1 2\n", "1  2\n", "1 2 3\n",
                           "x 2\n", "1 2\n\n"}) {
    directory.write("H.JNL", text);
    const JournalRead read = readJournal("H.JNL");
    EXPECT_TRUE(read.found) << text;
    EXPECT_EQ(read.record, std::nullopt) << text;
    EXPECT_EQ(read.hostError, 0) << text;
  }
}

TEST(AppendJournalTest, OnlyAnAppendThatLeftPartOfItsBytesIsCutBack) {
  struct Case {
    std::int64_t size;
    std::optional<std::int64_t> length;
  };
  // The append would end at 150, so sizes 101 to 149 are cut back to 100.
  const AppendRecord record{100, 50};
  for (const Case& c : {Case{90, std::nullopt}, Case{100, std::nullopt}, Case{101, 100},
                        Case{149, 100}, Case{150, std::nullopt}, Case{170, std::nullopt}}) {
    EXPECT_EQ(rollBackLength(record, c.size), c.length) << c.size;
  }
}

}  // namespace
}  // namespace tkrx
