/*
 * Takes LineSet with an on-disk index through several runs over one history, and checks what it
 * finds as well as how many bytes it reads to get there. nextRun starts a run with a fresh LineSet
 * and a new handle, catchUp brings the index up to the file, and the lookups follow, so catchUp
 * has to come before them. What passes from one run to the next is on disk. The last test drives
 * HistoryIndex by itself, without a history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/line_set.h"
#include "platform/dos/append_journal.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/dos/history_index.h"
#include "platform/dos/host_file_calls_fake.h"

namespace tkrx {
namespace {

std::string quoteLine(int n) {
  return "\"T" + std::to_string(n) + "\",1.5,12/22/26,2,1,100";
}

// Ends each line in CR LF, so catchUp takes them all. Neighbouring ranges join without a seam:
// historyOf(0, 10) followed by historyOf(10, 3000) is byte for byte historyOf(0, 3010).
std::string historyOf(int first, int count) {
  std::string history;
  for (int n = first; n < first + count; ++n) {
    history += quoteLine(n) + "\r\n";
  }
  return history;
}

// Each run is a LineSet of its own over the history H.TXT, with its index H.IDX.
class LineSetIndexTest : public testing::Test {
 protected:
  ~LineSetIndexTest() override { closeHistory(); }

  void closeHistory() {
    if (handle >= 0) {
      dos.close(handle);
      handle = -1;
    }
  }
  // A new run: the history opened anew, no line in memory.
  void nextRun() {
    closeHistory();
    set = std::make_unique<LineSet>();
    set->keepIndex((directory.path() / "H.IDX").string(), "H.TXT");
    handle = dos.open(hostPathOf("H.TXT")).value;
    calls.bytesRead = 0;
  }
  // A failed ASSERT leaves this helper only; the test that called it goes on.
  void catchUp() { ASSERT_EQ(set->catchUp(dos, handle, dos.status(handle).value.size), noError); }
  bool holds(std::string_view line) { return holdsAs(line, byteCheck(line)); }
  bool holdsAs(std::string_view line, std::uint64_t fingerprint) {
    const DosResult<bool> held = set->holds(dos, handle, line, fingerprint);
    EXPECT_TRUE(held.ok());
    return held.value;
  }
  // Whether the run finds every line of [first, first + count) and none of the next.
  void expectHolds(int first, int count) {
    for (int n = first; n < first + count; ++n) {
      ASSERT_TRUE(holds(quoteLine(n))) << n;
    }
    // The range has to end at the last quote in the file, or this line would be found too.
    EXPECT_FALSE(holds(quoteLine(first + count)));
  }

  TestDirectory directory;
  ScriptedCalls calls;
  DosFileSystem dos{calls};
  std::unique_ptr<LineSet> set;
  int handle = -1;
};

TEST_F(LineSetIndexTest, TheNextRunReadsOnlyTheIndexAndWhatWasAdded) {
  const std::string history = historyOf(0, 20000);
  directory.write("H.TXT", history);
  nextRun();
  catchUp();
  EXPECT_GE(calls.bytesRead, static_cast<std::int64_t>(history.size()));
  EXPECT_EQ(set->indexFailure(), 0);
  ASSERT_TRUE(std::filesystem::exists("H.IDX"));

  nextRun();
  catchUp();
  // An accepted index costs its header and the 16 bytes before the covered end, against a history
  // of 608,890 bytes.
  EXPECT_LT(calls.bytesRead, 1000);
  expectHolds(0, 20000);

  // Another program's lines are caught up, not the whole history read again.
  const std::string added = historyOf(20000, 50);
  // The old bytes stay in front, so the check before the covered end still matches and only 50
  // lines of 31 bytes are new.
  directory.write("H.TXT", history + added);
  nextRun();
  catchUp();
  // The slots' pages are read as well: far less than the history.
  EXPECT_LT(calls.bytesRead, static_cast<std::int64_t>(history.size()) / 2);
  expectHolds(0, 20050);
}

TEST_F(LineSetIndexTest, LinesThisRunWroteGoInTheIndexForTheNextRun) {
  directory.write("H.TXT", historyOf(0, 10));
  nextRun();
  catchUp();
  // Far more than the first table holds: it grows from its own slots.
  const std::string written = historyOf(10, 3000);
  directory.write("H.TXT", historyOf(0, 3010));
  std::vector<std::uint64_t> fingerprints;
  for (int n = 10; n < 3010; ++n) {
    fingerprints.push_back(byteCheck(quoteLine(n)));
  }
  // The end less the length of the 3,000 lines is 270, just where catchUp stopped after ten lines
  // of 27 bytes. A smaller start would make addWritten return without adding anything.
  set->addWritten(dos, written, fingerprints, static_cast<std::int64_t>(historyOf(0, 3010).size()));
  expectHolds(0, 3010);
  nextRun();
  catchUp();
  EXPECT_LT(calls.bytesRead, 1000);
  expectHolds(0, 3010);
}

TEST_F(LineSetIndexTest, AnIndexThatIsNotTheHistorysIsBuiltAnew) {
  const std::string history = historyOf(0, 300);
  struct Case {
    const char* name;
    // Made after a run built the index of history.
    void (*spoil)(const TestDirectory&, const std::string&);
  };
  const Case cases[] = {
      {"missing",
       [](const TestDirectory&, const std::string&) { std::filesystem::remove("H.IDX"); }},
      {"cut",
       [](const TestDirectory&, const std::string&) {
         std::filesystem::resize_file("H.IDX", std::filesystem::file_size("H.IDX") / 2);
       }},
      {"cut in its header",
       [](const TestDirectory&, const std::string&) { std::filesystem::resize_file("H.IDX", 30); }},
      {"random bytes",
       [](const TestDirectory& directory, const std::string&) {
         std::string bytes(10000, '\0');
         std::uint64_t state = 88172645463325252ULL;
         for (char& c : bytes) {
           state ^= state << 13, state ^= state >> 7, state ^= state << 17;
           c = static_cast<char>(state);
         }
         directory.write("H.IDX", bytes);
       }},
      {"a NUL run",
       [](const TestDirectory& directory, const std::string&) {
         directory.write("H.IDX", std::string(100000, '\0'));
       }},
      {"huge",
       [](const TestDirectory& directory, const std::string&) {
         directory.write("H.IDX", "garbage in the header");
         // Extends the length to 1 TiB behind a few written bytes; the size check at the end of
         // the loop sees that the rebuilt index is small again.
         std::filesystem::resize_file("H.IDX", std::int64_t{1} << 40);
       }},
      {"a restored backup",
       [](const TestDirectory& directory, const std::string&) {
         // The backup is 9,000 bytes against the 8,590 covered, so its size does not give it away;
         // the check of the 16 bytes before the covered end does.
         directory.write("H.TXT", historyOf(1000, 300));
       }},
      {"of another history",
       [](const TestDirectory& directory, const std::string& history) {
         // The renamed file keeps its inode in use, so the new one must get another. Size and
         // bytes are the same, which leaves the identity alone to tell them apart.
         std::filesystem::rename("H.TXT", "OLD.TXT");
         directory.write("H.TXT", history);
       }},
      {"its history cut",
       [](const TestDirectory& directory, const std::string& history) {
         directory.write("H.TXT", history.substr(0, history.size() / 2));
       }},
  };
  for (const Case& spoilt : cases) {
    SCOPED_TRACE(spoilt.name);
    directory.write("H.TXT", history);
    std::filesystem::remove("H.IDX");
    nextRun();
    catchUp();
    closeHistory();
    spoilt.spoil(directory, history);
    nextRun();
    catchUp();
    EXPECT_EQ(set->indexFailure(), 0);
    const std::string now = directory.read("H.TXT");
    EXPECT_GE(calls.bytesRead, static_cast<std::int64_t>(now.size()));
    if (now.starts_with(quoteLine(1000))) {
      expectHolds(1000, 300);
      EXPECT_FALSE(holds(quoteLine(0)));
    } else {
      expectHolds(0, static_cast<int>(std::ranges::count(now, '\n')));
    }
    EXPECT_LE(std::filesystem::file_size("H.IDX"), std::uintmax_t{1} << 20);
  }
}

TEST_F(LineSetIndexTest, AFingerprintThatMatchesAnotherLineLeavesNoQuoteOut) {
  directory.write("H.TXT", historyOf(0, 100));
  nextRun();
  catchUp();
  for (int n = 0; n < 100; ++n) {
    // Every fingerprint the same as a line the history holds: only the bytes tell.
    EXPECT_FALSE(holdsAs(quoteLine(n + 100), byteCheck(quoteLine(n)))) << n;
    EXPECT_TRUE(holdsAs(quoteLine(n), byteCheck(quoteLine(n)))) << n;
  }
}

TEST_F(LineSetIndexTest, AnIndexThatCannotBeWrittenLeavesTheRunToItsMemory) {
  directory.write("H.TXT", historyOf(0, 200));
  // The failed write makes catchUp drop the index and read the file into the table within the same
  // call, so the lookups below need no second one.
  calls.inPlaceWriteFailure = ENOSPC;
  nextRun();
  catchUp();
  EXPECT_EQ(set->indexFailure(), ENOSPC);
  expectHolds(0, 200);
  // An index that cannot be opened for writing is not used.
  calls.inPlaceWriteFailure = 0;
  directory.write("H.TXT", historyOf(0, 250));
  // A file left at this path by the failed run would keep the directory from being made there.
  std::filesystem::remove("H.IDX");
  nextRun();
  std::filesystem::create_directory("H.IDX");
  catchUp();
  EXPECT_NE(set->indexFailure(), 0);
  expectHolds(0, 250);
}

TEST_F(LineSetIndexTest, TheIndexIsNeverFollowedThroughALink) {
  directory.write("H.TXT", historyOf(0, 50));
  directory.write("OTHER.TXT", "keep me\r\n");
  std::filesystem::create_symlink("OTHER.TXT", "H.IDX");
  nextRun();
  catchUp();
  EXPECT_NE(set->indexFailure(), 0);
  expectHolds(0, 50);
  EXPECT_EQ(directory.read("OTHER.TXT"), "keep me\r\n");
}

// The slots on disk, as the lookup probes them: every slot of a tag is offered until one is
// taken, those at or past the covered end never.
TEST(HistoryIndexTest, AProbeOffersEverySlotOfItsTagBelowTheCoveredEnd) {
  TestDirectory directory;
  HostFileCalls calls;
  HistoryIndex index;
  ASSERT_EQ(index.open(calls, (directory.path() / "I.IDX").string()), 0);
  std::vector<std::uint64_t> table(index_slots::fewest, 0);
  ASSERT_EQ(index.rewrite(calls, {1, 2, 100, 7, table.size(), 0}, table), 0);
  const std::uint64_t fingerprint = 0xABCDEF0123456789ULL;
  // 100 and 200 go into the slots like the others; the covered end of 100 is what holds them back
  // from the probe.
  for (const std::int64_t offset : {10, 20, 30, 100, 200}) {
    ASSERT_EQ(index.insert(calls, fingerprint, offset), 0);
  }
  // Another tag at the same place of the probe is not offered.
  ASSERT_EQ(index.insert(calls, fingerprint ^ (std::uint64_t{1} << 63), 40), 0);
  ASSERT_EQ(index.writeHeader(calls, 100, 7), 0);
  std::vector<std::int64_t> offered;
  EXPECT_FALSE(index.anyOf(fingerprint, [&](std::int64_t offset) {
    offered.push_back(offset);
    return false;
  }));
  std::ranges::sort(offered);
  EXPECT_EQ(offered, (std::vector<std::int64_t>{10, 20, 30}));
  EXPECT_TRUE(index.anyOf(fingerprint, [&](std::int64_t offset) { return offset == 20; }));
  const std::optional<IndexHeader> header = index.header(calls);
  ASSERT_TRUE(header);
  // Six entries: the five offsets of the first fingerprint and the one of the other tag, counted
  // whether or not they lie below the covered end.
  EXPECT_EQ(*header, (IndexHeader{1, 2, 100, 7, index_slots::fewest, 6}));
}

}  // namespace
}  // namespace tkrx
