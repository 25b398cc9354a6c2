/*
 * Runs placeHelpWindow over a table of window sizes and caller places, checking either the corner
 * it works out or that it gives no place. Several cases lie just on or just past a limit of the
 * display.
 */
#include "help/help_placement.h"

#include <gtest/gtest.h>

namespace tkrx {
namespace {

HelpTopic topicOf(int height, int width, bool fixed = false, int top = 0, int left = 0) {
  HelpTopic topic;
  topic.height = height;
  topic.width = width;
  topic.fixedPosition = fixed;
  topic.top = top;
  topic.left = left;
  return topic;
}

// A 20-column window beside a 20-column field at column 41 ends at 41 + 20 + 20 - 1 = 80 and fits;
// at column 42 it would end at 81, so it goes left, to 42 - 20 = 22. With 15 rows and the caller
// in row 12 neither side fits, and 13 - 15 / 2 gives row 6.
TEST(HelpPlacementTest, WindowGoesWhereTheRulesSay) {
  const struct {
    const char* name;
    HelpTopic topic;
    int row, column, width;  // the caller's place
    std::optional<WindowPlace> place;
  } cases[] = {
      {"10 rows, the program's place", topicOf(10, 60), 1, 1, 0, WindowPlace{2, 1}},
      {"24 rows, the program's place", topicOf(24, 80), 1, 1, 0, WindowPlace{2, 1}},
      {"25 rows are centred", topicOf(25, 80), 1, 1, 0, WindowPlace{1, 1}},
      {"right of the caller's field", topicOf(5, 20), 3, 10, 15, WindowPlace{4, 25}},
      {"up to column 80", topicOf(5, 20), 3, 41, 20, WindowPlace{4, 61}},
      {"left when it does not fit on the right", topicOf(5, 20), 3, 42, 20, WindowPlace{4, 22}},
      {"centred across when neither side fits", topicOf(5, 61), 3, 30, 0, WindowPlace{4, 11}},
      {"above when it does not fit below", topicOf(10, 20), 16, 1, 0, WindowPlace{6, 1}},
      {"centred down when neither fits", topicOf(15, 20), 12, 1, 0, WindowPlace{6, 1}},
      {"fixed", topicOf(3, 40, true, 9, 20), 1, 1, 0, WindowPlace{9, 20}},
      {"fixed to the corner", topicOf(25, 80, true, 1, 1), 1, 1, 0, WindowPlace{1, 1}},
      {"fixed below the display", topicOf(3, 40, true, 24, 20), 1, 1, 0, std::nullopt},
      {"fixed right of the display", topicOf(3, 40, true, 9, 42), 1, 1, 0, std::nullopt},
      {"fixed at row 0", topicOf(3, 40, true, 0, 1), 1, 1, 0, std::nullopt},
      {"worked out off the display", topicOf(3, 10), 1, 200, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<WindowPlace> place = placeHelpWindow(c.topic, c.row, c.column, c.width);
    // Stops the test on a mismatch, so below this c.place holds a value whenever place does.
    ASSERT_EQ(place.has_value(), c.place.has_value()) << c.name;
    if (place) {
      EXPECT_EQ(place->top, c.place->top) << c.name;
      EXPECT_EQ(place->left, c.place->left) << c.name;
    }
  }
}

}  // namespace
}  // namespace tkrx
