/*
 * Compares the JSON writers' results with exact texts, so that a change in field order, digits or
 * escapes shows up.
 */
#include "app/json_lines.h"

#include <gtest/gtest.h>

#include <array>

namespace tkrx {
namespace {

TEST(JsonLinesTest, AQuoteInTheCsvOrder) {
  const HistoryFields quote{"XYZ", "50.125", {1994, 3, 15}, "51.25", "49.875", "123400"};
  EXPECT_EQ(jsonQuote(quote),
            "{\"date\":\"1994-03-15\",\"ticker\":\"XYZ\",\"last\":50.125,\"high\":51.25,"
            "\"low\":49.875,\"volume\":123400}");
}

// Only leading zeros go, also behind a minus sign; the last zero of 50.10 stays.
TEST(JsonLinesTest, NumbersAsTheHistoryWritesThem) {
  const std::array<std::pair<std::string_view, std::string_view>, 8> cases = {{
      {"50.125", "50.125"},
      {"50.10", "50.10"},
      {"0.5", "0.5"},
      {"0", "0"},
      {"007.50", "7.50"},
      {"000", "0"},
      {"-0.25", "-0.25"},
      {"-012", "-12"},
  }};
  for (const auto& [text, json] : cases) {
    EXPECT_EQ(jsonNumber(text), json) << text;
  }
}

TEST(JsonLinesTest, TickersAsValidStrings) {
  EXPECT_EQ(jsonString("BRK A"), "\"BRK A\"");
  EXPECT_EQ(jsonString("A\"B\\C"), "\"A\\\"B\\\\C\"");
  // Two hex digits follow the fixed 00, so 0x01 needs its own leading zero.
  EXPECT_EQ(jsonString("\x01\x1f"), "\"\\u0001\\u001f\"");
  // The first byte above the control range that is translated is 0x7F, so both ends of that rule
  // matter.
  EXPECT_EQ(jsonString("\x81\x7f"), "\"\u00fc\u2302\"");
}

}  // namespace
}  // namespace tkrx
