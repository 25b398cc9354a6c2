/*
 * Pins the exact text of the halt report and the system description. Times, error codes and host
 * facts are all given by the tests, so the results do not depend on the machine or the day. The
 * parameterised cases compare only the end of the report, where the system error is chosen.
 */
#include "runtime/halt_report.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tkrx {
namespace {

// An afternoon time with a one-digit month, to show the twelve-hour clock and the blank padding:
// 14:05 prints as " 2:05 PM" and March as " 3".
const LocalTime march7of1994At1405{1994, 3, 7, 14, 5, 0};

TEST(HaltReportTest, OutOfMemoryWithoutSystemError) {
  EXPECT_EQ(haltReportText("", 8, noError, march7of1994At1405),
            "TKRX v3.0  3/07/94  2:05 PM\r\n\r\nERROR CODE:8 INSUFFICIENT MEMORY\r\n"
            "DOS ERROR :0 \r\n");
}

struct SystemPartCase {
  const char* name;
  int code;
  DosError lastSystemError;
  std::string expectedTail;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const SystemPartCase& c, std::ostream* out) {
  *out << c.name;
}

class HaltSystemPartTest : public testing::TestWithParam<SystemPartCase> {};

TEST_P(HaltSystemPartTest, LastLine) {
  const std::string report =
      haltReportText("", GetParam().code, GetParam().lastSystemError, march7of1994At1405);
  EXPECT_TRUE(report.ends_with(GetParam().expectedTail)) << report;
}

// System error 8 equals the code and so shows as 0, 5 is looked up in the table, 33 lies above the
// highest known system code of 18, and 1001 lies above the highest table code of 67.
INSTANTIATE_TEST_SUITE_P(
    Cases, HaltSystemPartTest,
    testing::Values(
        SystemPartCase{"SameAsTheErrorCodeShowsZero", 8, insufficientMemory, "DOS ERROR :0 \r\n"},
        SystemPartCase{"KnownDosError", 8, accessDenied, "DOS ERROR :5 ACCESS DENIED\r\n"},
        SystemPartCase{"UnknownDosError", 8, recordNotAvailable,
                       "DOS ERROR :33 UNKNOWN DOS ERROR\r\n"},
        SystemPartCase{"InternalErrorWithoutDosError", 1001, noError,
                       "ERROR CODE:1001 ** INTERNAL ERROR **\r\nDOS ERROR :0 \r\n"}));

TEST(HaltReportTest, DetailStandsOnTheSecondLine) {
  // The year is printed as years since 1900, so 2005 gives 105, and the hour after midnight stays
  // 0 rather than becoming 12.
  EXPECT_EQ(haltReportText("stack empty", 1000, noError, {2005, 12, 31, 0, 12, 0}),
            "TKRX v3.0 12/31/105  0:12 AM\r\nstack empty\r\nERROR CODE:1000 ** INTERNAL ERROR "
            "**\r\nDOS ERROR :0 \r\n");
}

TEST(SystemDescriptionTest, ListsTheOpenFiles) {
  const SystemFacts facts{"Linux x86_64", 386, "8087", 6, 1};
  EXPECT_EQ(systemDescription(facts, {}),
            "Computer  :Linux x86_64 80386 8087\r\nOper. Sys.:6.1\r\n-------------------\r\n");
  // Handles are printed in hexadecimal, so 26 shows as 1A. With no open files, as above, the
  // heading is left out too.
  EXPECT_EQ(systemDescription(
                facts, {{3, "/tmp/QUOTES.TXT", {}, nullptr}, {26, "/tmp/PRICES.PRN", {}, nullptr}}),
            "Computer  :Linux x86_64 80386 8087\r\nOper. Sys.:6.1\r\nOpen Files:\r\n"
            "  1| 03  DOS     /tmp/QUOTES.TXT\r\n  2| 1A  DOS     /tmp/PRICES.PRN\r\n"
            "-------------------\r\n");
}

TEST(SystemFactsTest, FromWhatTheHostSays) {
  const SystemFacts linux = systemFactsOf(HostSystem{"Linux", "6.1.0-18-amd64", "x86_64"});
  EXPECT_EQ(linux.machineType, "Linux x86_64");
  EXPECT_EQ(linux.coprocessor, "8087");
  EXPECT_EQ(linux.systemMajor, 6u);
  EXPECT_EQ(linux.systemMinor, 1u);
  // Without a dot in the release the minor number keeps its default of 0.
  const SystemFacts bare = systemFactsOf(HostSystem{"Linux", "5", "aarch64"});
  EXPECT_EQ(bare.systemMajor, 5u);
  EXPECT_EQ(bare.systemMinor, 0u);
  const SystemFacts unknown = systemFactsOf(std::nullopt);
  EXPECT_EQ(unknown.machineType, "Linux");
  EXPECT_EQ(unknown.systemMajor, 0u);
}

}  // namespace
}  // namespace tkrx
