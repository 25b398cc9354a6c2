#include "platform/dos/append_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

constexpr const char* cleared = "0000000000000000000 0000000000000000000\n";

TEST(AppendJournalTest, ARecordReadsBackAsWrittenAndNoneOnceCleared) {
  TestDirectory directory;
  AppendJournal journal;
  journal.name("H.JNL");
  EXPECT_EQ(journal.read().record, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists("H.JNL"));
  EXPECT_EQ(journal.write({9292000, 65535}), 0);
  EXPECT_EQ(directory.read("H.JNL"), "0000000000009292000 0000000000000065535\n");
  EXPECT_EQ(journal.read().record, (AppendRecord{9292000, 65535}));
  EXPECT_EQ(journal.clear(), 0);
  EXPECT_EQ(directory.read("H.JNL"), cleared);
  EXPECT_EQ(journal.read().record, std::nullopt);
}

TEST(AppendJournalTest, AnotherRunsRecordIsRead) {
  TestDirectory directory;
  directory.write("H.JNL", "0000000000000000010 0000000000000000013\n");
  AppendJournal journal;
  journal.name("H.JNL");
  EXPECT_EQ(journal.read().record, (AppendRecord{10, 13}));
}

TEST(AppendJournalTest, AJournalThatIsNoWholeRecordHoldsNone) {
  TestDirectory directory;
  for (const char* text :
       {"", "00000000000000000", "0000000000000000010 0000000000000000013",
        "0000000000000000010 0000000000000000013\n\n", "000000000000000001x 0000000000000000013\n",
        "0000000000000000010 -000000000000000013\n", "0000000000000000010-0000000000000000013\n",
        cleared}) {
    directory.write("H.JNL", text);
    AppendJournal journal;
    journal.name("H.JNL");
    const JournalRead read = journal.read();
    EXPECT_EQ(read.record, std::nullopt) << text;
    EXPECT_EQ(read.hostError, 0) << text;
  }
}

TEST(AppendJournalTest, OnlyAnAppendThatLeftPartOfItsBytesIsCutBack) {
  struct Case {
    std::int64_t size;
    std::optional<std::int64_t> length;
  };
  const AppendRecord record{100, 50};
  for (const Case& c : {Case{90, std::nullopt}, Case{100, std::nullopt}, Case{101, 100},
                        Case{149, 100}, Case{150, std::nullopt}, Case{170, std::nullopt}}) {
    EXPECT_EQ(rollBackLength(record, c.size), c.length) << c.size;
  }
}

}  // namespace
}  // namespace tkrx
