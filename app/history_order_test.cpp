/*
 * Checks a table of lines against their expected keys, where malformed lines must give none.
 */
#include "app/history_order.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

TEST(HistoryOrderTest, TheKeyIsTheDateWithItsCentury) {
  const HistoryOrder order(2027);
  // With 2027 as the year of the run, 28 is read as 2028 but 29 as 1929: two-digit years reach one
  // year past the run's.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"\"XYZ\",50.125,03/15/94,51.25,49.875,123400", 19940315},
      {"\"IBM\",95.875,12/23/26,96,95,100", 20261223},
      {"\"IBM\",95.875,01/01/28,96,95,100", 20280101},  // past New Year's Eve of a long run
      {"\"IBM\",95.875,01/01/29,96,95,100", 19290101},
      {"\"BRK A\",1600,12/23/26,1601,1599,5", 20261223},
      {"\"T10100\",5", std::nullopt},  // a fragment
      {"\"T1\",5,12/2", std::nullopt},
      {"\"T1\",5,12/23/261,1,1,1", std::nullopt},
      {"IBM,95.875,12/23/26,96,95,100", std::nullopt},
      {"\"IBM\",95.875,1x/23/26,96,95,100", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [line, key] : cases) {
    EXPECT_EQ(order.keyOf(line), key) << line;
  }
}

}  // namespace
}  // namespace tkrx
