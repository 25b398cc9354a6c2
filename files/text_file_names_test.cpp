// Where file names lead: one file under two names is open once.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "files/text_file.h"
#include "files/text_file_write_test_support.h"
#include "platform/dos/errors.h"

namespace tkrx {
namespace {

// A hard link gives one file two paths, so only the file's identity can tell that LINK.TXT is
// DATA.TXT. OTHER.TXT is never made and must not match.
TEST_F(TextFileWriteTest, ASecondNameOfAnOpenFileIsRefused) {
  directory.write("DATA.TXT", "KEEP\r\n");
  std::filesystem::create_hard_link("DATA.TXT", "LINK.TXT");
  FixedText linkName(60, "LINK.TXT");
  FixedText otherName(60, "OTHER.TXT");
  TextFile file(files, name, 80);
  TextFile link(files, linkName, 80);
  TextFile other(files, otherName, 80);
  EXPECT_TRUE(file.namesSameFileAs(link));
  EXPECT_FALSE(file.namesSameFileAs(other));
  file.open();
  link.open();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  link.create();
  EXPECT_EQ(files.errorCode(), DosError::fileAlreadyOpen);
  EXPECT_FALSE(link.isOpen());
  // Create cuts an existing file when it goes ahead, so the kept bytes show that the link was
  // refused before the disk was touched.
  EXPECT_EQ(directory.read("DATA.TXT"), "KEEP\r\n");
}

// No file is made here, so there is no identity to compare: the match must come from the path
// alone, with the leading dot directory and the letter case evened out.
TEST_F(TextFileWriteTest, TwoSpellingsOfAMissingFileNameOneFile) {
  FixedText otherName(60, ".\\data.txt");
  TextFile file(files, name, 80);
  TextFile other(files, otherName, 80);
  EXPECT_TRUE(file.namesSameFileAs(other));
}

// Names looked up once are compared by path first, then by the identity of a file that exists.
TEST(NameTargetTest, LeadsToSameFileByPathOrIdentity) {
  const FileIdentity one{1, 10};
  const FileIdentity two{1, 20};
  const struct {
    NameTarget left;
    NameTarget right;
    bool same;
  } cases[] = {
      {{"/d/A.TXT", std::nullopt}, {"/d/A.TXT", std::nullopt}, true},
      {{"/d/A.TXT", one}, {"/d/B.TXT", one}, true},
      {{"/d/A.TXT", one}, {"/d/B.TXT", two}, false},
      {{"/d/A.TXT", std::nullopt}, {"/d/B.TXT", std::nullopt}, false},
      {{"/d/A.TXT", std::nullopt}, {"/d/B.TXT", one}, false},
      {{"/d/A.TXT", one}, {"/d/B.TXT", std::nullopt}, false},
  };
  // Two missing files both have an empty identity, and std::optional counts two empty values as
  // equal. The fourth case fails if identities are compared without first asking whether there is
  // one.
  for (const auto& [left, right, same] : cases) {
    EXPECT_EQ(leadsToSameFile(left, right), same) << left.fullPath << " " << right.fullPath;
  }
}
}  // namespace
}  // namespace tkrx
