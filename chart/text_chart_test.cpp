/*
 * Checks drawTextChart and shownTicker by the text they give. Two small charts are compared whole,
 * character for character; the others are checked for what must hold in them, such as sizes,
 * labels, marks and colour sequences. The series come from dayOn and rising or are written out,
 * and linesOf and columnsOf measure the result. The row checks lean on one layout: the legend on
 * the first line, the plot rows below it, then the axis and the dates as the last two lines.
 */
#include "chart/text_chart.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "values/dates.h"

namespace tkrx {
namespace {

// Points keep their day as a plain count, so tests can step it by adding 1 for a day or 7 for a
// week.
int dayOn(int year, int month, int day) {
  return dayCount(year, month, day).value;
}

// std::getline drops each line feed and gives no empty line after the final one, so the count of
// lines can be compared with the frame's height.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The columns a line takes on a terminal: each UTF-8 character one.
int columnsOf(std::string_view line) {
  int columns = 0;
  for (const char c : line) {
    // A UTF-8 continuation byte has the top bits 10 and adds nothing: the bytes C3 BC 58 count as
    // two columns. Escape sequences would be counted too, so this suits only charts without
    // colours.
    columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return columns;
}

// Makes one quote a week from 1994-03-15, each with a high and low half a point around its last
// price. The price moves by the same step each time, so the final one is from + by * (days - 1); a
// negative step makes a falling series.
ChartSeries rising(std::string ticker, int days, double from, double by) {
  ChartSeries series{std::move(ticker), {}};
  const int first = dayOn(1994, 3, 15);
  for (int day = 0; day < days; ++day) {
    const double last = from + by * day;
    series.points.push_back({first + day * 7, last, last + 0.5, last - 0.5, 1000.0});
  }
  return series;
}

TEST(TextChartTest, AsciiChartOfThreeQuotes) {
  const std::vector<ChartSeries> series = {{"XYZ",
                                            {{dayOn(1994, 3, 15), 50, {}, {}, {}},
                                             {dayOn(1994, 3, 16), 52, {}, {}, {}},
                                             {dayOn(1994, 3, 17), 51, {}, {}, {}}}}};
  const std::string chart = drawTextChart(series, {30, 8, GlyphRange::ascii, false, false});
  // The legend compares the final price with the first: 51 - 50 is +1, and 1 / 50 is 2.0%. Height
  // 8 less legend, axis and dates leaves five rows, so 50 to 52 is labelled in steps of 0.5. Width
  // 30 less the five characters of "52.0+" leaves 25 columns, blanks at the right included.
  EXPECT_EQ(chart,
            "* XYZ 51 +1 (+2.0%)\n"
            "52.0+           ****          \n"
            "51.5+        ***    ******    \n"
            "51.0+     ***             ****\n"
            "50.5+  ***                    \n"
            "50.0+**                       \n"
            "    +-------------------------\n"
            "    1994-03-15      1994-03-17\n");
}

TEST(TextChartTest, TheDaysRangeIsABandBehindTheLine) {
  const int first = dayOn(1994, 3, 15);
  const std::vector<ChartSeries> series = {
      {"XYZ", {{first, 50, 52, 48, {}}, {first + 1, 50, {}, {}, {}}, {first + 2, 50, 51, 49, {}}}}};
  const std::string chart = drawTextChart(series, {20, 8, GlyphRange::ascii, false, false});
  // The first quote's band runs from 52 to 48 at the left edge and the third's from 51 to 49 at
  // the right; the middle quote has no high or low and gets no band. In the row of 50 the line's
  // marks cover the bands.
  EXPECT_EQ(chart,
            "* XYZ 50 0 (0.0%)\n"
            "52+|                \n"
            "51+|               |\n"
            "50+*****************\n"
            "49+|               |\n"
            "48+|                \n"
            "  +-----------------\n"
            // Too narrow for both dates: the first stays.
            "  1994-03-15\n");
}

TEST(TextChartTest, EveryFrameFitsItsWidthAndHeight) {
  const std::vector<ChartSeries> series = {rising("XYZ", 400, 20, 0.25),
                                           rising("BRK A", 300, 1600, -1)};
  constexpr std::array<GlyphRange, 3> ranges = {GlyphRange::ascii, GlyphRange::blocks,
                                                GlyphRange::braille};
  for (const GlyphRange range : ranges) {
    for (const int width : {40, 80, 120}) {
      for (const int height : {10, 12, 20, 40}) {
        SCOPED_TRACE(testing::Message()
                     << width << "x" << height << " range " << static_cast<int>(range));
        const std::vector<std::string> lines =
            linesOf(drawTextChart(series, {width, height, range, false, false}));
        // The height must be met exactly, while the width is only a limit, as a line may end
        // early.
        EXPECT_EQ(static_cast<int>(lines.size()), height);
        for (const std::string& line : lines) {
          EXPECT_LE(columnsOf(line), width) << line;
        }
        // The dates at both ends, whole.
        EXPECT_NE(lines.back().find("1994-03-15"), std::string::npos) << lines.back();
        // The longer series has 400 weekly quotes, so its last is 399 * 7 = 2793 days after the
        // first, in November 2001. The shorter one must not cut the axis.
        EXPECT_NE(lines.back().find("2001-11-"), std::string::npos) << lines.back();
      }
    }
  }
}

TEST(TextChartTest, TheHighestLastPriceIsDrawnInTheTopRows) {
  const std::vector<std::string> lines =
      linesOf(drawTextChart({rising("XYZ", 50, 10, 1)}, {60, 12, GlyphRange::ascii, false, false}));
  // The legend, then a plot whose scale ends at 60 at most, the highest last 59.
  EXPECT_EQ(lines[1].substr(0, 3), "60+");
  // Prices only rise here, so the highest one is also the last and must stand at the right edge.
  EXPECT_EQ(lines[1].back(), '*');
  // Third from the end is the lowest plot row, above the axis and the dates.
  EXPECT_EQ(lines[lines.size() - 3].substr(0, 3), " 0+");
}

TEST(TextChartTest, OneQuoteAndEqualPricesStillDraw) {
  const int day = dayOn(2026, 12, 22);
  const std::vector<std::vector<ChartSeries>> cases = {
      {{"XYZ", {{day, 50.125, {}, {}, {}}}}},
      {{"XYZ", {{day, 50, {}, {}, {}}, {day + 1, 50, {}, {}, {}}, {day + 2, 50, {}, {}, {}}}}},
  };
  for (const std::vector<ChartSeries>& series : cases) {
    const std::vector<std::string> lines =
        linesOf(drawTextChart(series, {40, 10, GlyphRange::ascii, false, false}));
    ASSERT_EQ(lines.size(), 10u);
    std::vector<std::string> drawn;
    int labels = 0;
    // Goes over the plot rows alone, 1 to 7 of the ten lines. The text is cut after the first + or
    // |, which ends the label column, so that only the plot is searched for marks.
    for (std::size_t row = 1; row + 2 < lines.size(); ++row) {
      const std::string plot = lines[row].substr(lines[row].find_first_of("+|") + 1);
      if (plot.find('*') != std::string::npos) {
        drawn.push_back(plot);
      }
      labels += lines[row][0] != ' ' ? 1 : 0;
    }
    // One row with the one mark in the middle, or the whole row.
    ASSERT_EQ(drawn.size(), 1u);
    if (series[0].points.size() == 1) {
      EXPECT_EQ(std::count(drawn[0].begin(), drawn[0].end(), '*'), 1);
      // An even width has no exact middle and the left one of the two is expected: index 17 of 36
      // columns.
      EXPECT_EQ(drawn[0].find('*'), (drawn[0].size() - 1) / 2);
    } else {
      EXPECT_EQ(drawn[0].find_first_not_of('*'), std::string::npos);
    }
    EXPECT_GE(labels, 3);
    EXPECT_NE(lines.back().find("2026-12-22"), std::string::npos);
  }
}

TEST(TextChartTest, SeveralTickersOwnScalesOrPercents) {
  // The same two series are drawn at two heights, as the height decides how they share the plot:
  // 20 lines give each its own scale, 10 lines put both on percentages. XYZ ends at 50 + 19 = 69,
  // or +38.0%, and ABC at 10 - 19 * 0.25 = 5.25, or -47.5%.
  const std::vector<ChartSeries> series = {rising("XYZ", 20, 50, 1), rising("ABC", 20, 10, -0.25)};
  const std::string tall = drawTextChart(series, {80, 20, GlyphRange::ascii, false, false});
  EXPECT_NE(tall.find("(own scales)"), std::string::npos);
  EXPECT_NE(tall.find("* XYZ 69 +19 (+38.0%)"), std::string::npos);
  EXPECT_NE(tall.find("o ABC 5.25 -4.75 (-47.5%)"), std::string::npos);
  const std::string low = drawTextChart(series, {80, 10, GlyphRange::ascii, false, false});
  EXPECT_NE(low.find("(% of each first day)"), std::string::npos);
  EXPECT_NE(low.find("0%+"), std::string::npos);
  EXPECT_NE(low.find("o"), std::string::npos);
}

TEST(TextChartTest, ColoursOnlyWhereTheFrameHasThem) {
  const std::vector<ChartSeries> series = {rising("XYZ", 20, 50, 1), rising("ABC", 20, 10, 1)};
  const std::string plain = drawTextChart(series, {80, 20, GlyphRange::braille, false, false});
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  const std::string coloured = drawTextChart(series, {80, 20, GlyphRange::braille, true, false});
  // Bright cyan and bright yellow lines, dark cyan and brown bands, and a reset on every line.
  for (const std::string_view sequence : {"\x1b[96m", "\x1b[93m", "\x1b[36m", "\x1b[33m"}) {
    EXPECT_NE(coloured.find(sequence), std::string::npos) << sequence.substr(1);
  }
  for (const std::string& line : linesOf(coloured)) {
    // Each line ends in the terminal's own colours.
    const std::size_t last = line.rfind('\x1b');
    if (last != std::string::npos) {
      EXPECT_EQ(line.substr(last, 5), "\x1b[39m") << line;
    }
  }
  const std::string eight = drawTextChart(series, {80, 20, GlyphRange::braille, true, true});
  // With the last flag set, bright cyan is spelled as cyan plus bold, 36;1, instead of code 96,
  // which lies outside the eight basic colours.
  EXPECT_EQ(eight.find("\x1b[96m"), std::string::npos);
  EXPECT_NE(eight.find("\x1b[36;1m"), std::string::npos);
}

TEST(TextChartTest, TickersShowEveryByteInOneColumn) {
  EXPECT_EQ(shownTicker("BRK A", GlyphRange::braille), "BRK A");
  // Byte 81 hex is a u with two dots in code page 437. It becomes one UTF-8 character, or a plain
  // u in ASCII, and the control byte 01 becomes a question mark, so three bytes still take three
  // columns.
  EXPECT_EQ(shownTicker("\x81X\x01", GlyphRange::braille), "\u00fcX?");
  EXPECT_EQ(shownTicker("\x81X\x01", GlyphRange::ascii), "uX?");
}

}  // namespace
}  // namespace tkrx
