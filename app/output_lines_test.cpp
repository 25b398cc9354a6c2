#include "app/output_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock_fake.h"

namespace tkrx {
namespace {

QuoteRow rowOf(const std::string& line, const QuoteLayout& layout) {
  return takeQuoteRow(FixedText(76, line), layout, false, FakeClock({1994, 3, 15, 9, 0, 0}));
}

const QuoteRow timed =
    rowOf(" XYZ      123400    51.250    49.875    50.125    +0.250      16:10", layoutA);
const QuoteRow datedRow =
    rowOf(" XYZ     123400    51.250    49.875    50.125    +0.250   3/14", layoutB);

TEST(OutputLinesTest, Quicken) {
  EXPECT_EQ(quickenLine(timed).view(), "\"XYZ\",50.125");
  EXPECT_EQ(quickenLine(datedRow).view(), "\"XYZ\",50.125,03/14/94");
}

TEST(OutputLinesTest, SpreadsheetCarriesTheBodysPadding) {
  const std::string body = "50.125,03/15/94,51.25,49.875,123400";
  EXPECT_EQ(spreadsheetLine(timed).view(), "\"XYZ\"," + body + std::string(60 - body.size(), ' '));
  EXPECT_EQ(FixedText(80, spreadsheetLine(datedRow).view()),
            FixedText(80, "\"XYZ\",50.125,03/14/94,51.25,49.875,123400"));
}

TEST(OutputLinesTest, MetaStockWithPeriod) {
  const std::string body = "03/15/94,51.25,49.875,50.125,123400";
  EXPECT_EQ(metaStockLine(timed, FixedText(1, "D")).view(),
            "XYZ,D," + body + std::string(60 - body.size(), ' '));
  EXPECT_EQ(metaStockLine(timed, FixedText(1, "W")).view().substr(0, 41),
            "XYZ,W,03/15/94,51.25,49.875,50.125,123400");
  EXPECT_EQ(metaStockLine(datedRow, FixedText(1, "D")).view().substr(0, 41),
            "XYZ,D,03/14/94,51.25,49.875,50.125,123400");
}

TEST(OutputLinesTest, InnerBlankOfTheTickerStays) {
  const QuoteRow row =
      rowOf(" BRK A        10    51.250    49.875    50.125    +0.250      16:10", layoutA);
  EXPECT_EQ(quickenLine(row).view(), "\"BRK A\",50.125");
  EXPECT_EQ(metaStockLine(row, FixedText(1, "D")).view().substr(0, 6), "BRK A,");
}

}  // namespace
}  // namespace tkrx
