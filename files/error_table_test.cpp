/*
 * Checks errorText at sampled codes, among them both ends of the table, 0 and 67, and the first
 * code beyond it, 68.
 */
#include "files/error_table.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(ErrorTableTest, GivesTheTextOfEachCode) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, ""},
      {2, "FILE NOT FOUND"},
      {13, "INVALID DATA"},
      {16, "CAN'T DELETE CURRENT DIRECTORY"},
      {19, "UNKNOWN DOS ERROR"},
      {34, "END OF FILE"},
      {51, "FILE ALREADY OPEN"},
      {64, "SHARING VIOLATION"},
      {67, "UNKNOWN DOS ERROR"},
      {68, "UNKNOWN ERROR"},
      {70, "UNKNOWN ERROR"},
      {65535, "UNKNOWN ERROR"},
  };
  for (const auto& c : cases) {
    // The code is printed on failure because several rows expect the same text.
    EXPECT_EQ(errorText(c.code).view(), c.text) << c.code;
  }
}

}  // namespace
}  // namespace tkrx
