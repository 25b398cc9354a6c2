/*
 * Runs appendHaltDump in a test directory and reads the file back: the first call creates it, the
 * next adds to its end, and a file named in lower case is appended to as well.
 */
#include "runtime/halt_dump.h"

#include <gtest/gtest.h>

#include "platform/dos/file_services_test_support.h"

namespace tkrx {
namespace {

TEST(HaltDumpTest, CreatesThenAppends) {
  TestDirectory directory;
  DosFileSystem dos;
  appendHaltDump(dos, "first\r\n");
  appendHaltDump(dos, "second\r\n");
  EXPECT_EQ(directory.read("HALT.DMP"), "first\r\nsecond\r\n");
}

TEST(HaltDumpTest, FindsAnExistingFileInAnyCase) {
  TestDirectory directory;
  directory.write("halt.dmp", "old\r\n");
  DosFileSystem dos;
  appendHaltDump(dos, "new\r\n");
  EXPECT_EQ(directory.read("halt.dmp"), "old\r\nnew\r\n");
}

}  // namespace
}  // namespace tkrx
