/*
 * Feeds fixed-column quote lines through takeQuoteRow and compares the text the output writers
 * make of the rows. lineOf gives each writer its buffer and cuts the result at the end it returns.
 * Exact examples pin the layout of the lines, while two loops over random rows check that no line
 * ends in a blank and that the two spreadsheet paths agree. The clock, the days and the sample
 * rows are globals built from one another, so their order in the file matters.
 */
#include "app/output_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "platform/clock_fake.h"

namespace tkrx {
namespace {

const FakeClock march15of1994({1994, 3, 15, 9, 0, 0});
// Must stand before the sample rows below, which call days.today() while they are being
// initialised.
QuoteDays days(march15of1994);

// The text is placed by column, so the blanks in the sample lines are part of the data.
QuoteRow rowOf(const std::string& line, const QuoteLayout& layout) {
  return takeQuoteRow(FixedText(76, line), layout, TickerSpaces::kept, days.today());
}

// The line a writer puts down.
template <class Writer>
std::string lineOf(Writer write) {
  // Full room even for a short line, because writers put whole blocks that may reach past the
  // line's end.
  std::array<char, outputLineRoom> room{};
  // Both arguments are char pointers, so the string is the range from the start to the returned
  // end; bytes put beyond that are left out.
  return std::string(room.data(), write(room.data()));
}

std::string quickenLine(const QuoteRow& row) {
  return lineOf([&](char* out) { return writeQuickenLine(out, row); });
}
std::string spreadsheetLine(const QuoteRow& row) {
  return lineOf([&](char* out) { return writeSpreadsheetLine(out, row); });
}
std::string metaStockLine(const QuoteRow& row, const FixedText& period) {
  return lineOf([&](char* out) { return writeMetaStockLine(out, row, period); });
}

// The last column holds a time, so the row is not dated: Quicken gets no date and the other lines
// take the clock's day. The numbers stand as volume, high, low, last and change, an order no
// output keeps.
const QuoteRow timed =
    rowOf(" XYZ      123400    51.250    49.875    50.125    +0.250      16:10", layoutA);
// Here the last column holds 3/14, which becomes 03/14/94 with the clock's year. The numbers sit
// one column further left than in the row above, as layoutB has them.
const QuoteRow datedRow =
    rowOf(" XYZ     123400    51.250    49.875    50.125    +0.250   3/14", layoutB);

TEST(OutputLinesTest, Quicken) {
  EXPECT_EQ(quickenLine(timed), "\"XYZ\",50.125");
  EXPECT_EQ(quickenLine(datedRow), "\"XYZ\",50.125,03/14/94");
}

TEST(OutputLinesTest, Spreadsheet) {
  EXPECT_EQ(spreadsheetLine(timed), "\"XYZ\",50.125,03/15/94,51.25,49.875,123400");
  EXPECT_EQ(spreadsheetLine(datedRow), "\"XYZ\",50.125,03/14/94,51.25,49.875,123400");
}

TEST(OutputLinesTest, MetaStockWithPeriod) {
  EXPECT_EQ(metaStockLine(timed, FixedText(1, "D")), "XYZ,D,03/15/94,51.25,49.875,50.125,123400");
  EXPECT_EQ(metaStockLine(timed, FixedText(1, "W")), "XYZ,W,03/15/94,51.25,49.875,50.125,123400");
  EXPECT_EQ(metaStockLine(datedRow, FixedText(1, "D")),
            "XYZ,D,03/14/94,51.25,49.875,50.125,123400");
  // A blank period leaves its field empty but keeps both commas, so the later fields do not move.
  EXPECT_EQ(metaStockLine(timed, FixedText(1, " ")), "XYZ,,03/15/94,51.25,49.875,50.125,123400");
}

// Negative numbers, a volume of 0 and an update column that is no date: the widest lines.
TEST(OutputLinesTest, WideLinesKeepEveryPiece) {
  // After the ticker come five pieces of 8 characters and four commas, 44 in all, which stays
  // below the 60 where a line is cut.
  const QuoteRow row =
      rowOf(" ABCDEFG-1234567  -999.999  -999.999  -999.999    +0.250      1a/b2", layoutA);
  EXPECT_EQ(quickenLine(row), "\"ABCDEFG\",-999.999,1a/b2/94");
  EXPECT_EQ(spreadsheetLine(row), "\"ABCDEFG\",-999.999,1a/b2/94,-999.999,-999.999,-1234567");
  EXPECT_EQ(metaStockLine(row, FixedText(1, "M")),
            "ABCDEFG,M,1a/b2/94,-999.999,-999.999,-999.999,-1234567");
}

TEST(OutputLinesTest, InnerBlankOfTheTickerStays) {
  const QuoteRow row =
      rowOf(" BRK A        10    51.250    49.875    50.125    +0.250      16:10", layoutA);
  EXPECT_EQ(quickenLine(row), "\"BRK A\",50.125");
  EXPECT_EQ(metaStockLine(row, FixedText(1, "D")).substr(0, 6), "BRK A,");
}

// The files take the lines as they end: none may end in a blank, whatever the columns hold.
TEST(OutputLinesTest, NoLineEndsInABlank) {
  // A fixed seed, so a failing row comes up again on the next run.
  std::mt19937 random(60);
  // The blank is in the alphabet twice, to make empty and broken columns more frequent.
  const std::string alphabet = "  0123456789.-+eE/:ab\t";
  std::uniform_int_distribution<std::size_t> letters(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> coin(0, 1);
  std::uniform_int_distribution<int> periods(0, 3);
  for (int i = 0; i < 20000; ++i) {
    const QuoteLayout& layout = coin(random) == 0 ? layoutA : layoutB;
    std::string line(76, ' ');
    for (char& c : line) {
      c = alphabet[letters(random)];
    }
    // Gives the ticker at least one character.
    line[1] = 'X';
    for (const int point : layout.pointColumns) {
      // Point columns count from 1, the string from 0. Random letters would seldom put a point
      // there.
      line[static_cast<std::size_t>(point - 1)] = '.';
    }
    const QuoteRow row =
        takeQuoteRow(FixedText(76, line), layout,
                     coin(random) == 0 ? TickerSpaces::removed : TickerSpaces::kept, days.today());
    // Index 0 picks the blank, so an empty period is tried too.
    const FixedText period(1, std::string(1, " DWM"[periods(random)]));
    for (const std::string& written :
         {quickenLine(row), spreadsheetLine(row), metaStockLine(row, period)}) {
      // Must come before the next check, as back() on an empty string is undefined.
      ASSERT_FALSE(written.empty());
      ASSERT_NE(written.back(), ' ') << '"' << line << '"';
    }
  }
}

}  // namespace
}  // namespace tkrx

namespace tkrx {
namespace {

ShownDate shown(std::string_view text) {
  ShownDate date;
  date.assign(text);
  return date;
}

TEST(OutputLinesTest, ChosenDateFormInEveryOutput) {
  const ShownDate iso = shown("1994-03-14");
  EXPECT_EQ(lineOf([&](char* out) { return writeQuickenLine(out, datedRow, iso); }),
            "\"XYZ\",50.125,1994-03-14");
  // The given date does not make a quote dated: a row with a time still gets none in the Quicken
  // line.
  EXPECT_EQ(lineOf([&](char* out) { return writeQuickenLine(out, timed, iso); }), "\"XYZ\",50.125");
  EXPECT_EQ(lineOf([&](char* out) {
              return writeSpreadsheetLine(out, datedRow, iso, DecimalMark::point);
            }),
            "\"XYZ\",50.125,1994-03-14,51.25,49.875,123400");
  EXPECT_EQ(
      lineOf([&](char* out) { return writeMetaStockLine(out, datedRow, FixedText(1, "D"), iso); }),
      "XYZ,D,1994-03-14,51.25,49.875,50.125,123400");
}

// The mark changes the prices and the separators; the date keeps the form it is given in, and the
// volume has no point to change.
TEST(OutputLinesTest, DecimalCommaSpreadsheet) {
  EXPECT_EQ(lineOf([&](char* out) {
              return writeSpreadsheetLine(out, timed, shown("03/15/1994"), DecimalMark::comma);
            }),
            "\"XYZ\";50,125;03/15/1994;51,25;49,875;123400");
}

// The spreadsheet line's commas made a word at a time, against byte by byte in the line, over
// rows of every sort: numbers of every form (the point anywhere in the number's bytes, or
// none), in both marks.
TEST(OutputLinesTest, SpreadsheetWordsAsPlainOverRowsOfEverySort) {
  std::mt19937 random(25);
  const std::string alphabet = "  0123456789.-+eE/:ab\t";
  std::uniform_int_distribution<std::size_t> letters(0, alphabet.size() - 1);
  const ShownDate date = shown("2027-01-04");
  for (int i = 0; i < 20000; ++i) {
    const QuoteLayout& layout = i % 2 == 0 ? layoutA : layoutB;
    std::string line(76, ' ');
    for (char& c : line) {
      c = alphabet[letters(random)];
    }
    line[1] = 'X';
    for (const int point : layout.pointColumns) {
      line[static_cast<std::size_t>(point - 1)] = '.';
    }
    const QuoteRow row =
        takeQuoteRow(FixedText(76, line), layout, TickerSpaces::kept, days.today());
    // With a point both ways put the number unchanged, so only the comma compares the two
    // conversions.
    for (const DecimalMark mark : {DecimalMark::point, DecimalMark::comma}) {
      // The word way flips 0x02 in a point's byte, 0x2E to 0x2C, eight bytes at a time. It may
      // write past the number's end, which the next piece or the returned end must hide.
      ASSERT_EQ(lineOf([&](char* out) { return writeSpreadsheetLineWords(out, row, date, mark); }),
                lineOf([&](char* out) { return writeSpreadsheetLinePlain(out, row, date, mark); }))
          << '"' << line << '"';
    }
  }
}

TEST(OutputLinesTest, PriceLines) {
  // The blank in BRK A rules out a bare name in both formats. Its price of 1600.000 is written as
  // 1600.
  const QuoteRow blank =
      rowOf(" BRK A      1200  1605.000  1590.000  1600.000    +7.500      16:00", layoutA);
  const ShownDate iso = shown("1994-03-15");
  // Without a ticker map, the names come from the naming rules alone.
  const PriceLines ledger("USD", PriceFormat::ledger);
  EXPECT_EQ(lineOf([&](char* out) { return writePriceLine(out, timed, iso, ledger); }),
            "P 1994-03-15 XYZ 50.125 USD");
  EXPECT_EQ(lineOf([&](char* out) { return writePriceLine(out, blank, iso, ledger); }),
            "P 1994-03-15 \"BRK A\" 1600 USD");
  // beancount has no quoted names here, so the ticker's bytes are written in hex: B, R, K, blank
  // and A give 42, 52, 4B, 20 and 41.
  const PriceLines beancount("EUR", PriceFormat::beancount);
  EXPECT_EQ(lineOf([&](char* out) { return writePriceLine(out, blank, iso, beancount); }),
            "1994-03-15 price TICKER.42524B2041 1600 EUR");
}

}  // namespace
}  // namespace tkrx
