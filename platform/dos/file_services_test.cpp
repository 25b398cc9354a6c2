/*
 * Checks how DOS names become host paths and how the file system opens, creates and appends
 * through them on real files. Each test starts from the fixture's small tree, whose names differ
 * in case, and compares the resolved paths, the DOS error codes or the files left on disk. Names
 * are resolved either by hostPathOf on its own or by the file system's pathOf, which keeps its
 * directory listings between calls.
 */
#include "platform/dos/file_services.h"
#include "platform/dos/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/file_services_test_support.h"
#include "platform/dos/path.h"

namespace tkrx {
namespace {

// The pairs Ab and aB, MIXED and mixed are separate files, so these tests need a host file system
// that tells case apart.
class DosFileSystemTest : public ::testing::Test {
 protected:
  DosFileSystemTest() {
    std::filesystem::create_directory("sub");
    directory.write("sub/File.txt", "");
    directory.write("Ab", "");
    directory.write("aB", "");
    directory.write("MIXED", "");
    directory.write("mixed", "");
  }

  TestDirectory directory;
  DosFileSystem dos;
};

struct MappingCase {
  const char* dosName;
  const char* path;
  bool directoryMissing;
};

TEST_F(DosFileSystemTest, MapsNamesWithoutRegardToCase) {
  // A part that matches nothing comes out in upper case, and directoryMissing is set when the
  // missing part is a directory: new.txt gives false, nodir\new.txt gives true.
  const MappingCase cases[] = {
      {"SUB\\FILE.TXT", "sub/File.txt", false},
      {"mixed", "mixed", false},  // the exact spelling wins over MIXED, first in byte order
      {"MIXED", "MIXED", false},
      {"AB", "Ab", false},  // of Ab and aB, the first in byte order
      {"new.txt", "NEW.TXT", false},
      {"nodir\\new.txt", "NODIR/NEW.TXT", true},
      {"C:SUB\\FILE.TXT", "sub/File.txt", false},
      {"C:", ".", false},  // the drive letter alone: the current directory, no file named C:
      {"c:", ".", false},
      {"C:\\", "/", false},
      {".\\SUB\\..\\SUB\\FILE.TXT", "./sub/../sub/File.txt", false},
      {"C:\\DEV\\FULL", "/dev/full", false},
      {"\\DEV\\NULL", "/dev/null", false},
      {"SUB/FILE.TXT", "sub/File.txt", false},
      {"./SUB\\../sub/file.txt", "./sub/../sub/File.txt", false},
      {"/DEV/NULL", "/dev/null", false},
      {"C:/DEV//FULL", "/dev/full", false},
      {"NODIR/NEW.TXT", "NODIR/NEW.TXT", true},
  };
  for (const MappingCase& c : cases) {
    const HostPath path = hostPathOf(c.dosName);
    EXPECT_EQ(path.path, c.path) << c.dosName;
    EXPECT_EQ(path.directoryMissing, c.directoryMissing) << c.dosName;
  }
}

TEST_F(DosFileSystemTest, FullPathIsTheSameForEverySpellingOfAFile) {
  const std::string real = std::filesystem::canonical("sub/File.txt").string();
  EXPECT_EQ(hostPathOf("SUB\\FILE.TXT").fullPath, real);
  EXPECT_EQ(hostPathOf(".\\sub\\..\\Sub\\file.txt").fullPath, real);
  const std::string here = std::filesystem::canonical(".").string();
  // A file that does not exist has no canonical path, so the expected one is the canonical
  // directory with the upper-case name added.
  EXPECT_EQ(hostPathOf("NEW.TXT").fullPath, here + "/NEW.TXT");
  EXPECT_EQ(hostPathOf("SUB\\NEW.TXT").fullPath, here + "/sub/NEW.TXT");
}

// The host error is compared too, because one DOS code can stand for several: pathNotFound comes
// from ENOENT in a missing directory and from ENOTDIR.
struct OpenErrorCase {
  const char* dosName;
  DosError error;
  int hostError;
};

// ENOENT alone maps to fileNotFound, and directoryMissing turns it into pathNotFound. SUB fails
// for both writing modes, then opens for reading, and open closes it again and reports EISDIR.
TEST_F(DosFileSystemTest, HostFailuresBecomeDosCodes) {
  const OpenErrorCase cases[] = {
      {"MISSING.TXT", fileNotFound, ENOENT},
      {"", fileNotFound, ENOENT},
      {"NODIR\\FILE.TXT", pathNotFound, ENOENT},
      {"AB\\FILE.TXT", pathNotFound, ENOTDIR},  // a file used as a directory
      {"SUB", accessDenied, EISDIR},
      {"C:", accessDenied, EISDIR},  // the current directory
  };
  for (const OpenErrorCase& c : cases) {
    const DosResult<int> opened = dos.open(hostPathOf(c.dosName));
    EXPECT_EQ(opened.error, c.error) << c.dosName;
    EXPECT_EQ(dos.lastHostError(), c.hostError) << c.dosName;
  }
  EXPECT_EQ(dos.create(hostPathOf("NODIR\\FILE.TXT")).error, DosError::pathNotFound);
  EXPECT_EQ(dos.create(hostPathOf("SUB")).error, DosError::accessDenied);
  EXPECT_EQ(dos.create(hostPathOf("C:")).error, DosError::accessDenied);
  EXPECT_FALSE(std::filesystem::exists("NODIR"));
}

TEST_F(DosFileSystemTest, LastHostErrorIsClearedBySuccess) {
  EXPECT_EQ(dos.open(hostPathOf("MISSING.TXT")).error, DosError::fileNotFound);
  const DosResult<int> opened = dos.open(hostPathOf("SUB\\FILE.TXT"));
  ASSERT_TRUE(opened.ok());
  // Checked before close, which sets the host error itself; the failed open left ENOENT there, so
  // 0 can come only from the open that succeeded.
  EXPECT_EQ(dos.lastHostError(), 0);
  dos.close(opened.value);
}

TEST_F(DosFileSystemTest, CreateKeepsTheUpperCaseSpellingOfANewFile) {
  const DosResult<int> created = dos.create(hostPathOf("sub\\new.txt"));
  ASSERT_TRUE(created.ok());
  dos.close(created.value);
  EXPECT_TRUE(std::filesystem::exists("sub/NEW.TXT"));
}

// The names a run looks up, and the files it makes in between, lead where they would if every
// directory were listed afresh at each lookup.
TEST_F(DosFileSystemTest, ListingsReadOnceLeadWhereFreshOnesWould) {
  const char* names[] = {"new.txt", "New.Txt", "NEW.TXT", "sub\\new.txt", "SUB\\NEW.TXT",
                         "mixed",   "Mixed",   "ab",      "nodir\\X.TXT", "SUB\\file.txt"};
  // Each round looks up all the names before it makes a file, so NEW.TXT is first seen in the
  // second round. The last entry cannot be made, and its round checks what the three before it
  // left.
  for (const char* made : {"new.txt", "sub\\New.txt", "Mixed", "nodir\\X.TXT"}) {
    SCOPED_TRACE(made);
    for (const char* name : names) {
      const HostPath listed = dos.pathOf(name);
      const HostPath fresh = hostPathOf(name);
      EXPECT_EQ(listed.path, fresh.path) << name;
      EXPECT_EQ(listed.fullPath, fresh.fullPath) << name;
      EXPECT_EQ(listed.directoryMissing, fresh.directoryMissing) << name;
    }
    const DosResult<int> created = dos.create(dos.pathOf(made));
    // Creating nodir\X.TXT fails for want of its directory, so there is no handle to close.
    if (created.ok()) {
      dos.close(created.value);
    }
  }
  EXPECT_TRUE(std::filesystem::exists("NEW.TXT"));
  EXPECT_TRUE(std::filesystem::exists("sub/NEW.TXT"));
}

TEST_F(DosFileSystemTest, CreateKeepsAnExistingFileOnlyWhenAskedTo) {
  for (const ExistingBytes existing : {ExistingBytes::kept, ExistingBytes::cut}) {
    // Written anew in each round, since the round before changed it. Kept, the 6 bytes stay and
    // the append adds 5 after them; cut, only the 5 remain.
    directory.write("MIXED", "LINE\r\n");
    const DosResult<int> created = dos.create(hostPathOf("MIXED"), existing);
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(dos.append(created.value, "NEW\r\n"), DosError::noError);
    dos.close(created.value);
    EXPECT_EQ(directory.read("MIXED"),
              existing == ExistingBytes::kept ? "LINE\r\nNEW\r\n" : "NEW\r\n");
  }
}

}  // namespace
}  // namespace tkrx
