#include "platform/dosfs_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dosfs_test_directory.h"

namespace tkrx {
namespace {

class DosPathTest : public ::testing::Test {
 protected:
  DosPathTest() {
    std::filesystem::create_directory("sub");
    directory.write("sub/File.txt", "");
    directory.write("Ab", "");
    directory.write("aB", "");
    directory.write("MIXED", "");
    directory.write("mixed", "");
  }

  TestDirectory directory;
};

struct MappingCase {
  const char* dosName;
  const char* path;
  bool directoryMissing;
};

TEST_F(DosPathTest, MapsNamesWithoutRegardToCase) {
  const MappingCase cases[] = {
      {"SUB\\FILE.TXT", "sub/File.txt", false},
      {"mixed", "mixed", false},  // the exact spelling wins over MIXED, first in byte order
      {"MIXED", "MIXED", false},
      {"AB", "Ab", false},  // of Ab and aB, the first in byte order
      {"new.txt", "NEW.TXT", false},
      {"nodir\\new.txt", "NODIR/NEW.TXT", true},
      {"C:SUB\\FILE.TXT", "sub/File.txt", false},
      {".\\SUB\\..\\SUB\\FILE.TXT", "./sub/../sub/File.txt", false},
      {"C:\\DEV\\FULL", "/dev/full", false},
      {"\\DEV\\NULL", "/dev/null", false},
  };
  for (const MappingCase& c : cases) {
    const HostPath path = hostPathOf(c.dosName);
    EXPECT_EQ(path.path, c.path) << c.dosName;
    EXPECT_EQ(path.directoryMissing, c.directoryMissing) << c.dosName;
  }
}

TEST_F(DosPathTest, FullPathIsTheSameForEverySpellingOfAFile) {
  const std::string real = std::filesystem::canonical("sub/File.txt").string();
  EXPECT_EQ(hostPathOf("SUB\\FILE.TXT").fullPath, real);
  EXPECT_EQ(hostPathOf(".\\sub\\..\\Sub\\file.txt").fullPath, real);
  const std::string here = std::filesystem::canonical(".").string();
  EXPECT_EQ(hostPathOf("NEW.TXT").fullPath, here + "/NEW.TXT");
  EXPECT_EQ(hostPathOf("SUB\\NEW.TXT").fullPath, here + "/sub/NEW.TXT");
}

}  // namespace
}  // namespace tkrx
