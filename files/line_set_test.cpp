/*
 * Checks LineSet without an index, its lines' places kept in memory, against a file that grows, is
 * cut, rewritten or replaced between looks. One LineSet serves a whole test. The handle stays on
 * the file it opened, so a test that renames the file has to call reopen before catchUp can see
 * the new one.
 */
#include "files/line_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/append_journal.h"
#include "platform/dos/file_services_test_support.h"
#include "platform/dos/host_file_calls_fake.h"

namespace tkrx {
namespace {

class LineSetTest : public testing::Test {
 protected:
  LineSetTest() { reopen(); }
  ~LineSetTest() override { dos.close(handle); }

  void reopen() {
    if (handle >= 0) {
      dos.close(handle);
    }
    directory.write("H.TXT", directory.read("H.TXT"));
    handle = dos.open(hostPathOf("H.TXT")).value;
  }
  void catchUp() { ASSERT_EQ(set.catchUp(dos, handle, dos.status(handle).value.size), noError); }
  bool holds(std::string_view line) {
    const DosResult<bool> held = set.holds(dos, handle, line, byteCheck(line));
    EXPECT_TRUE(held.ok());
    return held.value;
  }

  TestDirectory directory;
  ScriptedCalls calls;
  DosFileSystem dos{calls};
  LineSet set;
  int handle = -1;
};

TEST_F(LineSetTest, FindsEveryLineWhateverItsOrderAndNoOther) {
  std::string history;
  for (int n = 5000; n-- > 0;) {
    history += "\"T" + std::to_string(n) + "\",1.5,12/22/26,2,1,100" + (n % 3 ? "\r\n" : "\n");
  }
  history += "a note\rthe last line without its end";
  directory.write("H.TXT", history);
  catchUp();
  for (int n = 0; n < 5000; ++n) {
    EXPECT_TRUE(holds("\"T" + std::to_string(n) + "\",1.5,12/22/26,2,1,100")) << n;
    EXPECT_FALSE(holds("\"T" + std::to_string(n) + "\",1.5,12/22/26,2,1,10")) << n;
  }
  EXPECT_TRUE(holds("a note"));
  // A line without its end may still grow: it is not taken yet.
  EXPECT_FALSE(holds("the last line without its end"));
}

TEST_F(LineSetTest, LaterLooksReadOnlyWhatWasAdded) {
  directory.write("H.TXT", "ONE\r\nTW");
  catchUp();
  EXPECT_TRUE(holds("ONE"));
  // Takes the unfinished TW off again. The covered end is 5, just after ONE and its line end, so
  // the file is not shorter than what was read and the table is kept.
  std::filesystem::resize_file("H.TXT", 5);
  directory.write("H.TXT", "ONE\r\nTWO\r\n");
  catchUp();
  EXPECT_TRUE(holds("TWO"));
  EXPECT_FALSE(holds("TW"));
}

TEST_F(LineSetTest, AMatchIsConfirmedByTheFilesBytes) {
  directory.write("H.TXT", "\"A\",1,12/22/26,1,1,1\r\n\"B\",1,12/22/26,1,1,1\r\nlast\r\n");
  catchUp();
  // Another program changes the first line in place, beyond the last bytes looked at again.
  std::string changed = directory.read("H.TXT");
  // This is byte 1 of 50, while the check covers bytes 34 to 49: the set keeps the old
  // fingerprint, and the comparison at offset 0 has to turn it down.
  changed[1] = 'C';
  {
    std::FILE* file = std::fopen("H.TXT", "r+b");
    std::fputs(changed.c_str(), file);
    std::fclose(file);
  }
  catchUp();
  EXPECT_FALSE(holds("\"A\",1,12/22/26,1,1,1"));
  EXPECT_TRUE(holds("\"B\",1,12/22/26,1,1,1"));
}

TEST_F(LineSetTest, AnotherOrAShorterOrAChangedFileIsReadAnew) {
  directory.write("H.TXT", "ONE\r\nTWO\r\n");
  catchUp();
  // Cut and written again (as an editor saves it), then replaced by another file.
  directory.write("H.TXT", "NEW\r\n");
  catchUp();
  EXPECT_TRUE(holds("NEW"));
  EXPECT_FALSE(holds("ONE"));
  // Longer than the five bytes covered, so here the check decides: THREE stands where NEW and its
  // line end were.
  directory.write("H.TXT", "THREE\r\nFOUR\r\n");
  catchUp();
  EXPECT_TRUE(holds("FOUR"));
  std::filesystem::rename("H.TXT", "OLD.TXT");
  directory.write("H.TXT", "FIVE\r\nSIX\r\nSEVEN\r\n");
  reopen();
  catchUp();
  EXPECT_TRUE(holds("FIVE"));
  EXPECT_FALSE(holds("FOUR"));
}

TEST_F(LineSetTest, LinesThisRunWroteGoInWithoutBeingReadBack) {
  directory.write("H.TXT", "ONE\r\n");
  catchUp();
  const std::string written = "\"T1\",1,12/22/26,1,1,1\r\n\"T2\",1,12/22/26,1,1,1\r\n";
  directory.write("H.TXT", "ONE\r\n" + written);
  const std::uint64_t fingerprints[] = {byteCheck("\"T1\",1,12/22/26,1,1,1"),
                                        byteCheck("\"T2\",1,12/22/26,1,1,1")};
  // Five is the length of ONE and its line end, where catchUp stopped; the 46 bytes written are
  // more than the 16 that addWritten needs for the new check.
  set.addWritten(dos, written, fingerprints, static_cast<std::int64_t>(5 + written.size()));
  EXPECT_TRUE(holds("\"T2\",1,12/22/26,1,1,1"));
  // The next look reads only what came after them.
  directory.write("H.TXT", "ONE\r\n" + written + "THREE\r\n");
  catchUp();
  EXPECT_TRUE(holds("THREE"));
  EXPECT_TRUE(holds("\"T1\",1,12/22/26,1,1,1"));
}

TEST_F(LineSetTest, AFailedReadIsAFailure) {
  directory.write("H.TXT", "ONE\r\n");
  calls.readFailures = 1;
  EXPECT_NE(set.catchUp(dos, handle, 5), noError);
  // The covered end is still 0 after the failure, so this look starts at the beginning and takes
  // ONE in.
  catchUp();
  calls.readFailures = 1;
  // The fingerprint matches, so the line has to be confirmed by a read; its failure comes back as
  // an error, not as a line that is missing.
  EXPECT_FALSE(set.holds(dos, handle, "ONE", byteCheck("ONE")).ok());
}

}  // namespace
}  // namespace tkrx
