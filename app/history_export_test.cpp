/*
 * Runs short histories held in strings through exportHistory and compares the lines that reach a
 * collecting sink, along with the returned counts. The tests cover dropped repeats, skipped
 * fragments, CSV quoting, the currency in the price formats and an output that closes midway. The
 * sink belongs to the fixture, so the lines of successive exports in one test pile up in it.
 */
#include "app/history_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen_test_support.h"

namespace tkrx {
namespace {

class CollectedLines final : public ExportSink {
 public:
  bool writeLine(std::string_view line) override {
    lines.emplace_back(line);
    // The line is kept before the answer is worked out: with room at 2, the first line makes the
    // size 1 and returns true, while the second is stored too but returns false.
    return lines.size() < room;
  }
  std::size_t room = SIZE_MAX;
  std::vector<std::string> lines;
};

class HistoryExportTest : public testing::Test, protected HeadlessScreen {
 protected:
  ExportCount exported(const std::string& content, ExportFormat format,
                       const OutputForms& forms = {}) {
    HistoryReader history(content, 2026);
    return exportHistory(history, format, forms, {}, output, screen);
  }

  CollectedLines output;
};

// Seven lines: the third repeats the first, the fifth lacks its volume and the sixth is no quote,
// which leaves four. The last differs from the first only in its price, so it is no repeat.
const std::string history1999to2026 =
    "\"IBM\",95.875,12/22/26,96.25,94.125,4513200\r\n"
    "\"OLD\",1.5,12/31/99,2,1,100\r\n"
    "\"IBM\",95.875,12/22/26,96.25,94.125,4513200\r\n"
    "\"NEW\",2,01/01/00,2,2,0\r\n"
    "\"IBM\",95.875,12/22/26,96.25,94.125\r\n"
    "some other program's line\r\n"
    "\"IBM\",96,12/22/26,96.25,94.125,4513200\r\n";

TEST_F(HistoryExportTest, CsvDropsRepeatsAndSkipsFragments) {
  const ExportCount count = exported(history1999to2026, ExportFormat::csv);
  EXPECT_EQ(count.exported, 4);
  EXPECT_EQ(count.skipped, 2);
  EXPECT_EQ(output.lines, (std::vector<std::string>{
                              "date,ticker,last,high,low,volume",
                              "2026-12-22,\"IBM\",95.875,96.25,94.125,4513200",
                              "1999-12-31,\"OLD\",1.5,2,1,100",
                              "2000-01-01,\"NEW\",2,2,2,0",
                              "2026-12-22,\"IBM\",96,96.25,94.125,4513200",
                          }));
}

// A ticker's quote and comma stay in its CSV field, the quote doubled as RFC 4180 has it.
TEST_F(HistoryExportTest, CsvQuotesATickerWithQuotesAndCommas) {
  exported("\"A\"B\",1.5,12/21/26,2,1,100\r\n\"C,D\",2,12/21/26,2,2,0\r\n", ExportFormat::csv);
  EXPECT_EQ(output.lines, (std::vector<std::string>{
                              "date,ticker,last,high,low,volume",
                              "2026-12-21,\"A\"\"B\",1.5,2,1,100",
                              "2026-12-21,\"C,D\",2,2,2,0",
                          }));
}

TEST_F(HistoryExportTest, PriceFormatsWithTheCurrency) {
  const std::string content = "\"T\",35.875,12/21/26,36.25,35.625,2764000\r\n";
  OutputForms forms;
  forms.currency = "EUR";
  exported(content, ExportFormat::ledger, forms);
  exported(content, ExportFormat::beancount, forms);
  EXPECT_EQ(output.lines, (std::vector<std::string>{
                              "P 2026-12-21 T 35.875 EUR",
                              "2026-12-21 price TICKER.54 35.875 EUR",
                          }));
}

TEST_F(HistoryExportTest, AClosedOutputEndsTheExport) {
  output.room = 2;
  const ExportCount count = exported(history1999to2026, ExportFormat::csv);
  // The header takes the first place and the first quote the second. A quote is counted before it
  // is written, so this one counts although writeLine returned false for it.
  EXPECT_EQ(count.exported, 1);
  EXPECT_EQ(output.lines.size(), 2U);
}

TEST_F(HistoryExportTest, NothingButFragmentsExportsNothing) {
  const ExportCount count = exported("\"IBM\",95.8\r\n\r\n", ExportFormat::csv);
  EXPECT_EQ(count.exported, 0);
  // The blank line counts as skipped too.
  EXPECT_EQ(count.skipped, 2);
  EXPECT_TRUE(output.lines.empty());
}

}  // namespace
}  // namespace tkrx
