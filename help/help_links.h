#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/help_placement.h"
#include "screen/display.h"

namespace tkrx {

enum class LinkDirection { up, down, left, right };

inline constexpr int noLink = -1;

// A placed link of the topic on display.
struct ShownLink {
  int row = 1;  // on the display
  int column = 1;
  int length = 1;
  std::uint8_t normal = 0;  // the attribute under it
  std::uint8_t highlight = 0;
  std::uint8_t hotLetter = ' ';  // upper case
  std::string target;
  // The link reached in each direction (by LinkDirection), or noLink.
  std::array<int, 4> neighbours{noLink, noLink, noLink, noLink};
};

// The placed links of a topic whose window has just been drawn at a place:
// display positions, hot letters, normal and highlight attributes, neighbours.
std::vector<ShownLink> showLinks(const HelpTopic& topic, WindowPlace place, const Display& display);

// Works out every link's neighbour in the four directions.
void findNeighbours(std::vector<ShownLink>& links);

// The link an arrow key selects: the neighbour that way, or when there is none,
// the end of the chain of neighbours the other way.
int linkToward(const std::vector<ShownLink>& links, int selected, LinkDirection direction);

// The next link after the selected one, in file order and round again to the
// selected one, whose hot letter is the key's character; noLink when none is.
int linkWithHotLetter(const std::vector<ShownLink>& links, int selected, std::uint8_t character);

}  // namespace tkrx
