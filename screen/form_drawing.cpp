/*
 * Draws a form on the display and returns what is needed to use and remove it: the cells it
 * covered and the place of each string field drawn. drawForm works in a fixed order: it saves the
 * rectangle, clears it, paints the areas, then draws texts and fields. An AttributeMap follows the
 * colours laid by the clearing and the areas, so that an item can take the colour beneath it.
 * Items with a repeat group are drawn once for each position that positionsOf gives.
 */
#include "screen/form_drawing.h"

namespace tkrx {
namespace {

// Starts a run of three bytes: the marker, the character, then how many times it is written. 0xFF,
// '*', 5 becomes five asterisks.
constexpr std::uint8_t runMarker = 0xFF;

bool onDisplay(int row, int column) {
  return row >= 1 && row <= displayRows && column >= 1 && column <= displayColumns;
}

// Rows and columns count from 1, the index from 0: row 2, column 1 is 80. Callers check the
// position with onDisplay first.
int cellIndex(int row, int column) {
  return (row - 1) * displayColumns + (column - 1);
}

struct Position {
  int row;
  int column;
};

// Where an item is drawn on the display: once, or once for each copy of its
// repeat group, copies running down first.
std::vector<Position> positionsOf(const ScreenForm& form, const FormItem& item) {
  // Both positions count from 1, hence the - 1: item row 3 in a form at row 5 is display row 7.
  const Position first{form.header.topRow + item.row - 1, form.header.leftColumn + item.column - 1};
  const RepeatGroup* group = nullptr;
  if (item.repeatGroup && *item.repeatGroup < form.items.size()) {
    group = std::get_if<RepeatGroup>(&form.items[*item.repeatGroup].kind);
  }
  // A group number out of range, an item of another kind or a count below 1 leaves the item drawn
  // once, at its own place.
  if (group == nullptr || group->countDown < 1 || group->countAcross < 1) {
    return {first};
  }
  std::vector<Position> positions;
  for (int copy = 0; copy < group->countDown * group->countAcross; ++copy) {
    // With 3 down and 2 across, copy 4 is one step down (4 % 3) and one step across (4 / 3).
    positions.push_back({first.row + group->rowStep * (copy % group->countDown),
                         first.column + group->columnStep * (copy / group->countDown)});
  }
  return positions;
}

// A taken colour is looked up at the item's own place, not at each copy, so the copies share one
// colour.
std::uint8_t colourOf(const Display& display, const ScreenForm& form, const FormItem& item,
                      const AttributeMap& attributes) {
  const std::uint8_t wanted = item.takeColour
                                  ? attributes.at(form.header.topRow + item.row - 1,
                                                  form.header.leftColumn + item.column - 1)
                                  : item.colour;
  return display.mapColour(wanted);
}

void paint(Display& display, const PaintArea& area, Position at, std::uint8_t colour,
           AttributeMap& attributes) {
  std::vector<std::uint8_t> pairs;
  for (int column = 0; column < area.width; ++column) {
    pairs.push_back(' ');
    pairs.push_back(colour);
  }
  for (int row = at.row; row < at.row + area.height; ++row) {
    display.writeCells(row, at.column, area.width, 0, cellPairs, pairs);
    for (int column = at.column; column < at.column + area.width; ++column) {
      attributes.set(row, column, colour);
    }
  }
}

}  // namespace

std::uint8_t AttributeMap::at(int row, int column) const {
  // Off the display there is no stored colour, so the form's base colour stands in.
  return onDisplay(row, column) ? attributes_[cellIndex(row, column)] : base_;
}

void AttributeMap::set(int row, int column, std::uint8_t attribute) {
  // Positions off the display are dropped, which lets paint record an area without clipping it.
  if (onDisplay(row, column)) {
    attributes_[cellIndex(row, column)] = attribute;
  }
}

std::string expandText(const ConstantText& text) {
  if (!text.compressed) {
    return std::string(text.bytes);
  }
  std::string expanded;
  const std::string_view bytes = text.bytes;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (static_cast<std::uint8_t>(bytes[at]) != runMarker) {
      expanded += bytes[at];
      continue;
    }
    // A run cut short at the end of the text writes nothing.
    if (at + 2 >= bytes.size()) {
      break;
    }
    expanded.append(static_cast<std::uint8_t>(bytes[at + 2]), bytes[at + 1]);
    at += 2;
  }
  return expanded;
}

OpenForm drawForm(Display& display, const ScreenForm& form) {
  const FormHeader& header = form.header;
  // Must come before the clearing, or the saved cells would already be the form's own.
  OpenForm open{display.saveCells(header.topRow, header.leftColumn, header.rows, header.columns),
                {}};
  const std::uint8_t base = display.mapColour(header.baseAttribute);
  display.clearWindow(header.topRow, header.leftColumn, header.topRow + header.rows - 1,
                      header.leftColumn + header.columns - 1, base);
  AttributeMap attributes(base);

  // The areas get a pass of their own, so a text or field takes the colour of an area even when
  // that area comes later in the items. Among areas the order counts: a later one paints over an
  // earlier one and can take its colour.
  for (const FormItem& item : form.items) {
    if (const auto* area = std::get_if<PaintArea>(&item.kind)) {
      const std::uint8_t colour = colourOf(display, form, item, attributes);
      for (const Position at : positionsOf(form, item)) {
        paint(display, *area, at, colour, attributes);
      }
    }
  }

  for (const FormItem& item : form.items) {
    const std::uint8_t colour = colourOf(display, form, item, attributes);
    if (const auto* text = std::get_if<ConstantText>(&item.kind)) {
      const std::string expanded = expandText(*text);
      for (const Position at : positionsOf(form, item)) {
        // A 0x00 in the text lets what lies beneath show through. An empty text gives a count of 0
        // and writes nothing.
        display.writeCells(at.row, at.column, static_cast<int>(expanded.size()), colour,
                           useAttribute | transparentZero, expanded);
      }
    }
    if (const auto* field = std::get_if<StringField>(&item.kind)) {
      for (const Position at : positionsOf(form, item)) {
        // Only the colour: the characters already there stay.
        display.writeCells(at.row, at.column, field->width, colour, useAttribute,
                           std::string_view());
        // A repeated field gets one entry per copy, under the same name and in the order of
        // positionsOf. The colour stored is already mapped.
        open.fields.push_back({field->name, at.row, at.column, field->width, colour});
      }
    }
  }
  return open;
}

}  // namespace tkrx
