/*
 * Checks how a help file name is put into its kept form and which places are then tried for it.
 * Both functions work on text alone, so no file needs to exist, and whole lists are compared
 * because their order decides which file wins.
 */
#include "help/help_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tkrx {
namespace {

TEST(HelpFileNameTest, KeptAsTheRulesSay) {
  // The cut to 78 characters comes first: XYZ is lost, yet .HLP is still added, making 82. The dot
  // in V1.2 belongs to a directory and does not count as an extension.
  const struct {
    std::string given;
    std::string kept;
  } cases[] = {
      {"TKRX.HLP", "TKRX.HLP"},
      {"TKRX", "TKRX.HLP"},
      {"TKRX.HLP   ", "TKRX.HLP"},
      {"TKRX  ", "TKRX.HLP"},
      {"C:\\TOOLS\\TKRX", "C:\\TOOLS\\TKRX.HLP"},
      {"..\\TKRX", "..\\TKRX.HLP"},
      {"C:\\V1.2\\TKRX", "C:\\V1.2\\TKRX.HLP"},
      {"TKRX.", "TKRX."},
      {"   ", ""},
      {"", ""},
      {std::string(78, 'A') + "XYZ", std::string(78, 'A') + ".HLP"},
      {std::string(74, 'A') + ".HL  Q", std::string(74, 'A') + ".HL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpFileName(c.given), c.kept) << c.given;
  }
}

TEST(HelpFileNameTest, CandidatesInSearchOrder) {
  // An empty entry between two colons is passed over, while "/" alone loses its separator and
  // gives "\\TKRX.HLP".
  const struct {
    std::string name;
    HelpSearch search;
    std::vector<std::string> candidates;
  } cases[] = {
      {"TKRX.HLP", {}, {"TKRX.HLP"}},
      {"SUB\\TKRX.HLP", {}, {"SUB\\TKRX.HLP", "TKRX.HLP"}},
      {"C:TKRX.HLP", {}, {"C:TKRX.HLP", "TKRX.HLP"}},
      {"TKRX.HLP",
       {"C;\\DOS\\;D/", ""},
       {"TKRX.HLP", "C\\TKRX.HLP", "\\DOS\\TKRX.HLP", "D\\TKRX.HLP"}},
      {"TKRX.HLP",
       {"/usr/local/bin:/usr/bin/::/", ""},
       {"TKRX.HLP", "/usr/local/bin\\TKRX.HLP", "/usr/bin\\TKRX.HLP", "\\TKRX.HLP"}},
      {"A\\B\\TKRX.HLP", {"X;", ""}, {"A\\B\\TKRX.HLP", "TKRX.HLP", "X\\TKRX.HLP"}},
      {"SUB\\TKRX.HLP",
       {"/usr/bin", "/opt/tkrx/bin/tkrx"},
       {"SUB\\TKRX.HLP", "TKRX.HLP", "/usr/bin\\TKRX.HLP", "/opt/tkrx/bin\\TKRX.HLP",
        "/opt/tkrx/bin\\..\\share\\tkrx\\TKRX.HLP"}},
      {"TKRX.HLP", {"", "/tkrx"}, {"TKRX.HLP", "\\TKRX.HLP", "\\..\\share\\tkrx\\TKRX.HLP"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpFileCandidates(c.name, c.search), c.candidates)
        << c.name << " along " << c.search.path << " for " << c.search.programFile;
  }
}

}  // namespace
}  // namespace tkrx
