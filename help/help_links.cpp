/*
 * Turns the placed links of a drawn topic into display positions, hot letters and attributes, and
 * works out ahead of key presses where the arrows lead. showLinks builds the list in file order,
 * then findNeighbours stores in each link the indexes of others in that same list, so reordering
 * or removing links calls for running it again. The neighbour searches share bestLink and differ
 * in which links they accept and how they rank them. linkToward and linkWithHotLetter only read
 * the finished list.
 */
#include "help/help_links.h"

#include <cstdlib>
#include <tuple>
#include <utility>

#include "screen/colour_map.h"

namespace tkrx {
namespace {

using Key = std::tuple<int, int, int>;

// Changes a to z alone; other bytes pass through. Stored hot letters and typed characters both go
// through here, which makes their comparison blind to case.
std::uint8_t upperAscii(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

int lastColumn(const ShownLink& link) {
  return link.column + link.length - 1;
}

// Both ends count, so sharing a single column is enough: columns 5 to 10 overlap columns 10 to 12.
bool spansOverlap(const ShownLink& a, const ShownLink& b) {
  return a.column <= lastColumn(b) && b.column <= lastColumn(a);
}

// Rows weigh as much as columns on the 80 x 25 display.
int distance(const ShownLink& a, const ShownLink& b) {
  // Multiplying before dividing keeps most of the 3.2 ratio in whole numbers: 1 row counts as 3
  // columns, 5 rows as 16.
  const int rows = std::abs(a.row - b.row) * 80 / 25;
  const int columns = a.column - b.column;
  return rows * rows + columns * columns;
}

// Among the links other than `from` that `takes` accepts, the one with the
// smallest key; the first in file order of equals.
template <typename Takes, typename KeyOf>
int bestLink(const std::vector<ShownLink>& links, int from, Takes takes, KeyOf keyOf) {
  int best = noLink;
  Key bestKey;
  for (int other = 0; other < static_cast<int>(links.size()); ++other) {
    if (other == from || !takes(links[other])) {
      continue;
    }
    const Key key = keyOf(links[other]);
    // bestKey starts as all zeros, which could beat real keys, so the first accepted link is taken
    // without comparing. The strict less-than then keeps the earlier of equals.
    if (best == noLink || key < bestKey) {
      best = other;
      bestKey = key;
    }
  }
  return best;
}

// Up and down among the links whose columns overlap: the nearest row that way,
// else the farthest the other way; of equal rows the one whose column is
// closer, then the one to the right going down and to the left going up.
int verticalNeighbour(const std::vector<ShownLink>& links, int from, LinkDirection upOrDown) {
  const ShownLink& link = links[from];
  const bool down = upOrDown == LinkDirection::down;
  const int sign = down ? 1 : -1;
  auto overlapping = [&](const ShownLink& other) { return spansOverlap(link, other); };
  auto tieBreak = [&](const ShownLink& other) {
    const bool preferred = down ? other.column > link.column : other.column < link.column;
    // The pair compares distance first, then side. From column 10, links at columns 7 and 13 are
    // both 3 away; going down 13 gets the 0 and wins, going up 7 does.
    return std::pair{std::abs(other.column - link.column), preferred ? 0 : 1};
  };
  const int ahead = bestLink(
      links, from,
      [&](const ShownLink& other) {
        return overlapping(other) && (other.row - link.row) * sign > 0;
      },
      [&](const ShownLink& other) {
        const auto [columns, side] = tieBreak(other);
        return Key{(other.row - link.row) * sign, columns, side};
      });
  if (ahead != noLink) {
    return ahead;
  }
  return bestLink(
      links, from,
      [&](const ShownLink& other) {
        return overlapping(other) && (other.row - link.row) * sign < 0;
      },
      [&](const ShownLink& other) {
        const auto [columns, side] = tieBreak(other);
        // The sign turns the smallest key into the far end: going up from row 3 with links in rows
        // 6 and 9, the keys are -6 and -9, so row 9 is chosen.
        return Key{other.row * sign, columns, side};
      });
}

// Left and right along the row: the nearest column that way, else round to the
// far end of the row.
int horizontalNeighbour(const std::vector<ShownLink>& links, int from, LinkDirection leftOrRight) {
  const ShownLink& link = links[from];
  const int sign = leftOrRight == LinkDirection::right ? 1 : -1;
  auto sameRow = [&](const ShownLink& other) { return other.row == link.row; };
  const int ahead = bestLink(
      links, from,
      [&](const ShownLink& other) {
        return sameRow(other) && (other.column - link.column) * sign > 0;
      },
      [&](const ShownLink& other) {
        return Key{(other.column - link.column) * sign, 0, 0};
      });
  if (ahead != noLink) {
    return ahead;
  }
  // Nothing lies ahead by now, so the whole row can be searched. Going right from column 60, links
  // at 5 and 30 have keys 5 and 30, and the one at 5 wins.
  return bestLink(links, from, sameRow, [&](const ShownLink& other) {
    return Key{other.column * sign, 0, 0};
  });
}

bool liesToward(const ShownLink& from, const ShownLink& other, LinkDirection direction) {
  switch (direction) {
    case LinkDirection::up:
      return other.row < from.row;
    case LinkDirection::down:
      return other.row > from.row;
    case LinkDirection::left:
      return other.column < from.column;
    case LinkDirection::right:
      return other.column > from.column;
  }
  return false;
}

// Where nearest looks: only among the links that lie the direction's way, or among all.
enum class LinkSearch { towardOnly, anywhere };

int nearest(const std::vector<ShownLink>& links, int from, LinkDirection direction,
            LinkSearch search) {
  return bestLink(
      links, from,
      [&](const ShownLink& other) {
        return search == LinkSearch::anywhere || liesToward(links[from], other, direction);
      },
      [&](const ShownLink& other) {
        return Key{distance(links[from], other), 0, 0};
      });
}

constexpr LinkDirection opposite(LinkDirection direction) {
  // Indexed by the enumerator's value, so the entries must follow the order of LinkDirection.
  constexpr LinkDirection opposites[] = {LinkDirection::down, LinkDirection::up,
                                         LinkDirection::right, LinkDirection::left};
  return opposites[static_cast<int>(direction)];
}

}  // namespace

std::vector<ShownLink> showLinks(const HelpTopic& topic, WindowPlace place,
                                 const Display& display) {
  std::vector<ShownLink> links;
  for (const HelpLink& stored : topic.placedLinks) {
    ShownLink link;
    // Window place and stored position both count from 1, hence the 1 taken off: stored row 1 in a
    // window at row 4 is display row 4.
    link.row = place.top + stored.row - 1;
    link.column = place.left + stored.column - 1;
    link.length = stored.length;
    link.target = stored.target;
    link.hotLetter = stored.hotLetter;
    // A blank hot letter means the first letter of the link's text.
    for (int column = link.column; link.hotLetter == ' ' && column <= lastColumn(link); ++column) {
      // The loop condition looks at hotLetter again, so the first character that isn't a blank
      // ends the search. A link over nothing but blanks keeps the blank.
      link.hotLetter = display.page().cell(link.row, column).character;
    }
    link.hotLetter = upperAscii(link.hotLetter);
    // Read from the display page, so the topic's window must already be drawn there.
    link.normal = display.page().cell(link.row, link.column).attribute;
    link.highlight = display.mapColour((stored.flags & linkStoredHighlight) != 0
                                           ? stored.highlight
                                           : changedAttribute(link.normal, stored.flags));
    // A highlight equal to the normal attribute would leave the selected link looking like the
    // rest. With 0x17 and no flags set, this gives 0x71.
    if (link.highlight == link.normal) {
      link.highlight = swappedColours(link.normal);
    }
    links.push_back(std::move(link));
  }
  findNeighbours(links);
  return links;
}

void findNeighbours(std::vector<ShownLink>& links) {
  for (int from = 0; from < static_cast<int>(links.size()); ++from) {
    std::array<int, 4>& neighbours = links[from].neighbours;
    neighbours = {verticalNeighbour(links, from, LinkDirection::up),
                  verticalNeighbour(links, from, LinkDirection::down),
                  horizontalNeighbour(links, from, LinkDirection::left),
                  horizontalNeighbour(links, from, LinkDirection::right)};
    for (const LinkDirection direction :
         {LinkDirection::up, LinkDirection::down, LinkDirection::left, LinkDirection::right}) {
      int& neighbour = neighbours[static_cast<int>(direction)];
      if (neighbour == noLink) {
        neighbour = nearest(links, from, direction, LinkSearch::towardOnly);
      }
    }
    // Left and right settle for the nearest link anywhere, so they lack a neighbour only when
    // there is a single link. Up and down may stay noLink, which linkToward deals with.
    for (const LinkDirection direction : {LinkDirection::left, LinkDirection::right}) {
      int& neighbour = neighbours[static_cast<int>(direction)];
      if (neighbour == noLink) {
        neighbour = nearest(links, from, direction, LinkSearch::anywhere);
      }
    }
  }
}

int linkToward(const std::vector<ShownLink>& links, int selected, LinkDirection direction) {
  const int neighbour = links[selected].neighbours[static_cast<int>(direction)];
  if (neighbour != noLink) {
    return neighbour;
  }
  // A chain that comes round again ends before it would repeat itself.
  std::vector<bool> visited(links.size());
  int at = selected;
  for (;;) {
    visited[at] = true;
    const int back = links[at].neighbours[static_cast<int>(opposite(direction))];
    // A link with no neighbour the other way either is returned itself, so the selection then
    // stays where it is.
    if (back == noLink || visited[back]) {
      return at;
    }
    at = back;
  }
}

int linkWithHotLetter(const std::vector<ShownLink>& links, int selected, std::uint8_t character) {
  const int count = static_cast<int>(links.size());
  const std::uint8_t wanted = upperAscii(character);
  // Counting up to and including count brings the search back to the selected link last. With an
  // empty list the loop body, and so the remainder by count, is never reached.
  for (int step = 1; step <= count; ++step) {
    const int at = (selected + step) % count;
    if (links[at].hotLetter == wanted) {
      return at;
    }
  }
  return noLink;
}

}  // namespace tkrx
