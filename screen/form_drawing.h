#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video.h"
#include "screen/display.h"
#include "screen/screen_form.h"

namespace tkrx {

// The attribute of every display cell as a form's paint areas leave it, for
// the items that take their colour from below.
class AttributeMap {
 public:
  explicit AttributeMap(std::uint8_t base) : base_(base) { attributes_.fill(base); }

  // A cell off the display reads as the base attribute.
  std::uint8_t at(int row, int column) const;
  void set(int row, int column, std::uint8_t attribute);

 private:
  std::uint8_t base_;
  std::array<std::uint8_t, displayRows * displayColumns> attributes_{};
};

// A string field as drawn: display position, width and colour.
struct PlacedField {
  std::string_view name;
  int row = 1;
  int column = 1;
  int width = 1;
  std::uint8_t colour = 0;
};

// What drawing a form leaves: the cells its window covered and its fields.
struct OpenForm {
  SavedCells covered;
  std::vector<PlacedField> fields;
};

// The bytes a constant text writes, runs expanded.
std::string expandText(const ConstantText& text);

// Saves the window, clears it and draws every item. Throws std::bad_alloc,
// before anything is drawn, when the window's cells cannot be saved.
OpenForm drawForm(Display& display, const ScreenForm& form);

}  // namespace tkrx
