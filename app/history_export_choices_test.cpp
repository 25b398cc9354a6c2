// The export's choices: the days and tickers of --from, --to and --ticker, and the JSON forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/history_export.h"
#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

// Its writeLine never returns false, so the sink itself never cuts an export short.
class Lines final : public ExportSink {
 public:
  bool writeLine(std::string_view line) override {
    lines.emplace_back(line);
    return true;
  }
  std::vector<std::string> lines;
};

// Each call of exported starts a new reader and a new sink over the same content, so one test can
// compare several formats; only count outlives the call, holding the latest result.
class ExportChoicesTest : public testing::Test, protected HeadlessScreen {
 protected:
  std::vector<std::string> exported(ExportFormat format, const QuoteFilter& filter = {}) {
    HistoryReader history(content, 2026);
    Lines output;
    count = exportHistory(history, format, {}, filter, output, screen);
    return output.lines;
  }

  // Five lines: three different quotes, a repeat of the IBM line and a fragment. The price of T
  // has a leading and a trailing zero, to show how each format passes its digits on.
  const std::string content =
      "\"OLD\",1.5,12/31/99,2,1,100\r\n"
      "\"IBM\",95.875,12/22/26,96.25,94.125,4513200\r\n"
      "\"IBM\",95.875,12/22/26,96.25,94.125,4513200\r\n"
      "fragment\r\n"
      "\"T\",035.50,12/21/26,36.25,35.625,2764000\r\n";
  ExportCount count;
};

TEST_F(ExportChoicesTest, JsonIsOneArrayAndJsonlAnObjectALine) {
  const std::string ibm =
      "{\"date\":\"2026-12-22\",\"ticker\":\"IBM\",\"last\":95.875,\"high\":96.25,"
      "\"low\":94.125,\"volume\":4513200}";
  // JSON allows no leading zero in a number, so 035.50 comes out as 35.50; the trailing zero
  // stays.
  const std::string t =
      "{\"date\":\"2026-12-21\",\"ticker\":\"T\",\"last\":35.50,\"high\":36.25,"
      "\"low\":35.625,\"volume\":2764000}";
  const std::string old =
      "{\"date\":\"1999-12-31\",\"ticker\":\"OLD\",\"last\":1.5,\"high\":2,\"low\":1,"
      "\"volume\":100}";
  // The comma opens each later object's line, since a line is written before it is known whether
  // another follows.
  EXPECT_EQ(exported(ExportFormat::json),
            (std::vector<std::string>{"[", old, "," + ibm, "," + t, "]"}));
  EXPECT_EQ(count.exported, 3);
  EXPECT_EQ(count.skipped, 1);
  EXPECT_EQ(exported(ExportFormat::jsonl), (std::vector<std::string>{old, ibm, t}));
  EXPECT_EQ(exportFormatNamed("json"), ExportFormat::json);
  EXPECT_EQ(exportFormatNamed("jsonl"), ExportFormat::jsonl);
}

TEST_F(ExportChoicesTest, OnlyTheChosenDaysAndTickers) {
  QuoteFilter filter;
  filter.from = HistoryDate{2000, 1, 1};
  EXPECT_EQ(exported(ExportFormat::csv, filter),
            (std::vector<std::string>{"date,ticker,last,high,low,volume",
                                      "2026-12-22,\"IBM\",95.875,96.25,94.125,4513200",
                                      "2026-12-21,\"T\",035.50,36.25,35.625,2764000"}));
  filter.tickers = {"T"};
  EXPECT_EQ(exported(ExportFormat::ledger, filter),
            (std::vector<std::string>{"P 2026-12-21 T 035.50 USD"}));
  // Nothing chosen: no header, no array, status 1's count.
  filter.to = HistoryDate{2026, 12, 20};
  EXPECT_EQ(exported(ExportFormat::json, filter), std::vector<std::string>{});
  EXPECT_EQ(count.exported, 0);
  // The fragment is counted before the filter is asked, so skipped stays 1 although nothing is
  // exported.
  EXPECT_EQ(count.skipped, 1);
}

}  // namespace
}  // namespace tkrx
