#include "help/help_placement.h"

namespace tkrx {
namespace {

// Right of the caller's place, else left of it, else centred.
int leftColumn(int column, int width, int windowWidth) {
  if (column + width + windowWidth - 1 <= displayColumns) {
    return column + width;
  }
  if (column - windowWidth >= 1) {
    return column - windowWidth;
  }
  return 41 - windowWidth / 2;
}

// Below the caller's row, else above it, else centred.
int topRow(int row, int windowHeight) {
  if (windowHeight + row <= displayRows) {
    return row + 1;
  }
  if (row - windowHeight >= 1) {
    return row - windowHeight;
  }
  return 13 - windowHeight / 2;
}

}  // namespace

std::optional<WindowPlace> placeHelpWindow(const HelpTopic& topic, int row, int column, int width) {
  const WindowPlace place =
      topic.fixedPosition
          ? WindowPlace{topic.top, topic.left}
          : WindowPlace{topRow(row, topic.height), leftColumn(column, width, topic.width)};
  if (place.top < 1 || place.left < 1 || place.top + topic.height - 1 > displayRows ||
      place.left + topic.width - 1 > displayColumns) {
    return std::nullopt;
  }
  return place;
}

}  // namespace tkrx
