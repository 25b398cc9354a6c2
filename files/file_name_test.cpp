/*
 * Checks what preparedFileName trims, which separators it keeps and which characters make it
 * return nothing.
 */
#include "files/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tkrx {
namespace {

using namespace std::string_literals;

TEST(FileNameTest, DropsTrailingBlanksAndNuls) {
  EXPECT_EQ(preparedFileName("DATA.TXT    "), "DATA.TXT");
  // The s suffix keeps the two NULs; a plain literal would end before them.
  EXPECT_EQ(preparedFileName("DATA.TXT\0\0"s), "DATA.TXT");
  EXPECT_EQ(preparedFileName("    "), "");
  EXPECT_EQ(preparedFileName("C:\\DIR\\!#$%&'()-@_`{}.az09"), "C:\\DIR\\!#$%&'()-@_`{}.az09");
}

TEST(FileNameTest, LetsTheSlashSeparateDirectories) {
  EXPECT_EQ(preparedFileName("/HOME/ME/QUOTES.TXT"), "/HOME/ME/QUOTES.TXT");
  EXPECT_EQ(preparedFileName("../SUB\\U.CSV  "), "../SUB\\U.CSV");
  EXPECT_EQ(preparedFileName("/HOME/MY QUOTES.TXT"), std::nullopt) << "a blank stays invalid";
}

TEST(FileNameTest, RefusesCharactersThatDosDoesNotAllow) {
  // The inner NUL becomes a blank that trimming does not reach, so the name is refused. \x80 and A
  // are separate literals because the escape would otherwise take the A as a hex digit.
  const std::string refused[] = {
      "A B",
      " A",
      "A\0B"s,
      "A*",
      "A?",
      "A,B",
      "A\tB",
      "A\"B",
      "A+B",
      "A;B",
      "A<B",
      "A=B",
      "A[B",
      "A|B",
      "A~B",
      "\x80"
      "A",
      "A\xFF",
  };
  for (const std::string& name : refused) {
    EXPECT_EQ(preparedFileName(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace tkrx
