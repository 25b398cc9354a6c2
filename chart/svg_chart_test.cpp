/*
 * Draws charts from small hand-written series and checks the SVG text itself, by substring, by
 * regular expression and by a minimal walk over its tags. twoTickers is the input most cases
 * share, and elementsOf does the nesting check. The cases cover the document's structure, the
 * hover titles, the legend and dates, and the vertical placement of dots.
 */
#include "chart/svg_chart.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "values/dates.h"

namespace tkrx {
namespace {

// The names of the elements as they open and close, checked to nest: what an XML parser
// needs of a document with no comments, CDATA or processing instructions after its first line.
std::vector<std::string> elementsOf(const std::string& svg, std::string& fault) {
  std::vector<std::string> open;
  std::vector<std::string> seen;
  // Starts at the first tag after the XML declaration. Looking for bare angle brackets is enough
  // because text and attribute values have theirs escaped.
  for (std::size_t at = svg.find('<', svg.find("?>")); at != std::string::npos;
       at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    const std::string tag = svg.substr(at + 1, end - at - 1);
    // A closing tag must name the innermost open element. The first mismatch ends the walk with
    // the names so far; fault is not cleared on success, so callers pass it in empty.
    if (tag.starts_with('/')) {
      if (open.empty() || open.back() != tag.substr(1)) {
        fault = "unbalanced </" + tag.substr(1) + ">";
        return seen;
      }
      open.pop_back();
      continue;
    }
    const std::string name = tag.substr(0, tag.find_first_of(" />"));
    seen.push_back(name);
    // A self-closing tag is counted as seen but has nothing to close later.
    if (!tag.ends_with('/')) {
      open.push_back(name);
    }
  }
  if (!open.empty()) {
    fault = "unclosed <" + open.back() + ">";
  }
  return seen;
}

// XYZ has full quotes on its first and third days and only a last price between them, which covers
// both forms of hover title. The second ticker holds all five characters that XML escapes, and its
// 30 days stretch the range to 1994-04-14.
std::vector<ChartSeries> twoTickers() {
  const int first = dayCount(1994, 3, 15).value;
  return {{"XYZ",
           {{first, 50.125, 51.25, 49.875, 123400},
            {first + 1, 51, {}, {}, {}},
            {first + 2, 49.5, 50, 49, 2000}}},
          {"A&B <\"'>", {{first, 10, {}, {}, {}}, {first + 30, 12, {}, {}, {}}}}};
}

TEST(SvgChartTest, AStandaloneDocument) {
  const std::string svg = drawSvgChart(twoTickers(), 20);
  ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns="));
  std::string fault;
  const std::vector<std::string> elements = elementsOf(svg, fault);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(std::count(elements.begin(), elements.end(), "svg"), 1);
  EXPECT_EQ(std::count(elements.begin(), elements.end(), "circle"), 5);
  // One title a point, and the document's.
  EXPECT_EQ(std::count(elements.begin(), elements.end(), "title"), 6);
  // Ways for an SVG or its CSS to run a script or load something. The namespace address is not
  // among them, as it is only a name and is not fetched.
  for (const std::string_view outside : {"<script", "href", "url(", "@import", "@font-face"}) {
    EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(svg.find("@media (prefers-color-scheme: dark)"), std::string::npos);
}

TEST(SvgChartTest, EachPointTellsItsQuote) {
  const std::string svg = drawSvgChart(twoTickers(), 20);
  EXPECT_NE(svg.find("<title>1994-03-15 XYZ last 50.125 high 51.25 low 49.875 volume 123400"
                     "</title>"),
            std::string::npos);
  EXPECT_NE(svg.find("<title>1994-03-16 XYZ last 51</title>"), std::string::npos);
  EXPECT_NE(svg.find("A&amp;B &lt;&quot;&apos;&gt; last 12"), std::string::npos);
  // Searches the whole document, so the heading, the legend and the hover titles must each escape
  // the ticker.
  EXPECT_EQ(svg.find("A&B"), std::string::npos);
}

TEST(SvgChartTest, TheLegendAndBothEndsOfTheDates) {
  const std::string svg = drawSvgChart(twoTickers(), 20);
  // The change is 49.5 - 50.125 = -0.625, which is -1.247% of 50.125. The brackets around a date
  // match only an element whose whole text is that date, not the heading or a hover title.
  for (const std::string_view text :
       {"XYZ 49.5 -0.625 (-1.2%)", "(own scales)", ">1994-03-15<", ">1994-04-14<", ">Apr<"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  // With 8 rows instead of 20 the plan turns from own scales to percentages.
  EXPECT_NE(drawSvgChart(twoTickers(), 8).find("(% of each first day)"), std::string::npos);
}

TEST(SvgChartTest, TheHighestLastIsAtTheTopOfItsPanel) {
  const int first = dayCount(1994, 3, 15).value;
  const std::string svg =
      drawSvgChart({{"XYZ", {{first, 10, {}, {}, {}}, {first + 9, 40, {}, {}, {}}}}}, 20);
  // The scale ends at 40, so the last dot sits on the top grid line.
  const std::regex topGrid("<line class=\"grid\"[^>]* y1=\"([0-9.]+)\"");
  const std::regex dots("<circle cx=\"[0-9.]+\" cy=\"([0-9.]+)\"");
  std::smatch grid;
  ASSERT_TRUE(std::regex_search(svg, grid, topGrid));
  std::vector<double> ys;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), dots); it != std::sregex_iterator();
       ++it) {
    ys.push_back(std::stod((*it)[1]));
  }
  ASSERT_EQ(ys.size(), 2u);
  // y grows downward, so the lower price has the larger y.
  EXPECT_GT(ys[0], ys[1]);
  // The grid lines go from the lowest label up: the last one is the top's.
  double top = 1e9;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), topGrid);
       it != std::sregex_iterator(); ++it) {
    top = std::min(top, std::stod((*it)[1]));
  }
  // Both numbers were read from text rounded to the same one decimal, so they can be compared as
  // equal.
  EXPECT_DOUBLE_EQ(ys[1], top);
}

}  // namespace
}  // namespace tkrx
