#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace tkrx {

// Spaces in the item's attribute over height x width cells, recorded in the
// attribute map.
struct PaintArea {
  int height = 1;
  int width = 1;
};

// Text from the item's position; 0x00 bytes leave their cells alone. A
// compressed text writes 0xFF, character, count for a run of one character.
struct ConstantText {
  std::string_view bytes;
  bool compressed = false;
};

// Draws nothing; the items that name it are drawn countDown x countAcross times.
struct RepeatGroup {
  int countDown = 1;
  int countAcross = 1;
  int rowStep = 1;
  int columnStep = 1;
};

// A named place whose text is what the display shows there.
struct StringField {
  std::string_view name;
  int width = 1;
};

using FormItemKind = std::variant<PaintArea, ConstantText, RepeatGroup, StringField>;

// Rows and columns are relative to the window, from 1.
struct FormItem {
  constexpr FormItem(FormItemKind itemKind, int itemRow, int itemColumn,
                     std::uint8_t itemColour = 0, bool takesColour = false,
                     std::optional<std::size_t> group = std::nullopt)
      : kind(itemKind),
        row(itemRow),
        column(itemColumn),
        colour(itemColour),
        takeColour(takesColour),
        repeatGroup(group) {}

  FormItemKind kind;
  int row;
  int column;
  std::uint8_t colour;
  // The colour is the attribute map's at the item's first cell instead.
  bool takeColour;
  // The index of the repeat group item that repeats this one.
  std::optional<std::size_t> repeatGroup;
};

struct FormHeader {
  int rows = 1;
  int columns = 1;
  int topRow = 1;
  int leftColumn = 1;
  std::uint8_t baseAttribute = 0x07;
  // None: the display border is left as it is.
  std::optional<std::uint8_t> borderColour;
  std::string_view helpTopic;
  // Drawing options (current attribute as base, blink, intensity, swap, no
  // clearing); the program's forms use none of them.
  std::uint8_t flags = 0;
};

struct ScreenForm {
  FormHeader header;
  std::span<const FormItem> items;
};

}  // namespace tkrx
