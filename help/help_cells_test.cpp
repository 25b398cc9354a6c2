#include "help/help_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace tkrx {
namespace {

class HelpCellsTest : public ::testing::Test {
 protected:
  HelpCellsTest() {
    // The display under the window: "0123..." in 0x34.
    for (int column = 1; column <= 10; ++column) {
      page.setCell(5, column, Cell{static_cast<std::uint8_t>('0' + column - 1), 0x34});
    }
  }

  // A one-row topic of the given cells and flags, shown from row 5, column 1.
  std::vector<Cell> built(HelpFormat format, std::vector<Cell> cells,
                          std::vector<std::uint8_t> flags) {
    HelpTopic topic;
    topic.format = format;
    topic.height = 1;
    topic.width = static_cast<int>(cells.size());
    topic.cells = std::move(cells);
    topic.cellFlags = std::move(flags);
    return buildHelpCells(topic, WindowPlace{5, 1}, display);
  }

  VideoPage page;
  VideoState state;
  Display display{page, state, nullptr};
};

TEST_F(HelpCellsTest, FlagsInThePlaneMeaning) {
  const struct {
    HelpFormat format;
    bool monochrome;
    std::uint8_t stored;
    std::uint8_t flags;
  } cases[] = {
      {HelpFormat::planes, false, 0x26, 0x26}, {HelpFormat::planes, true, 0x26, 0x26},
      {HelpFormat::pairs, false, 0xFF, 0x00},  {HelpFormat::pairs, true, 0x08, 0x01},
      {HelpFormat::pairs, true, 0x10, 0x04},   {HelpFormat::pairs, true, 0x20, 0x08},
      {HelpFormat::pairs, true, 0x40, 0x02},   {HelpFormat::pairs, true, 0x87, 0x00},
      {HelpFormat::pairs, true, 0xFF, 0x0F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellFlagsOf(c.format, c.stored, c.monochrome), c.flags)
        << "stored " << int(c.stored) << (c.monochrome ? " monochrome" : " colour");
  }
}

TEST_F(HelpCellsTest, TransparentCharactersAndAttributesShowTheDisplay) {
  const std::vector<Cell> cells = built(HelpFormat::planes,
                                        {{' ', 0x1F},
                                         {'x', 0x1F},
                                         {' ', 0x1F},
                                         {'y', 0x1F},
                                         {'z', 0x1F},
                                         {'w', 0x1F},
                                         {'v', 0x1F},
                                         {' ', 0x1F}},
                                        {0x20, 0x20, 0x60, 0x24, 0x28, 0x22, 0x2E, 0x40});
  const std::vector<Cell> expected = {
      {'0', 0x34},  // blank and attribute from the display
      {'x', 0x34},  // only a blank lets the character through
      {'2', 0x1F},  // bit 6 keeps the cell's own attribute
      {'y', 0x3C},  // intensity added
      {'z', 0xB4},  // blink added
      {'w', 0x43},  // swapped
      {'v', 0xCB},  // all three
      {' ', 0x1F},  // bit 5 clear: the cell as stored
  };
  EXPECT_EQ(cells, expected);
}

TEST_F(HelpCellsTest, PairFormatIsNeverTransparent) {
  state.monochromeMapping = true;
  const std::vector<Cell> cells =
      built(HelpFormat::pairs, {{' ', 0x1F}, {' ', 0x70}}, {0xFF, 0x20});
  EXPECT_EQ(cells, (std::vector<Cell>{{' ', 0x0F}, {' ', 0x70}}));
}

TEST_F(HelpCellsTest, MonochromeMapsEveryAttributeAndSwappedCellsSwappedBack) {
  state.monochromeMapping = true;
  const std::vector<Cell> planes = built(
      HelpFormat::planes, {{'a', 0x1F}, {'b', 0x10}, {'c', 0x10}, {' ', 0x00}}, {0, 0, 2, 0x20});
  // 0x10 maps to 0x70, but swapped it is underline (0x01), which stays: 0x10.
  // The display's 0x34 maps to 0x07.
  EXPECT_EQ(planes, (std::vector<Cell>{{'a', 0x0F}, {'b', 0x70}, {'c', 0x10}, {'3', 0x07}}));
  // In the pair format the swap flag is bit 6.
  const std::vector<Cell> pairs = built(HelpFormat::pairs, {{'b', 0x10}, {'c', 0x10}}, {0, 0x40});
  EXPECT_EQ(pairs, (std::vector<Cell>{{'b', 0x70}, {'c', 0x10}}));
}

TEST_F(HelpCellsTest, ColourDisplayKeepsAttributes) {
  const std::vector<Cell> cells =
      built(HelpFormat::pairs, {{'a', 0x1F}, {'b', 0x10}}, {0x40, 0x40});
  EXPECT_EQ(cells, (std::vector<Cell>{{'a', 0x1F}, {'b', 0x10}}));
}

}  // namespace
}  // namespace tkrx
