/*
 * Writes text and attributes into the display's page of cells and tells the output, when there is
 * one, what to show. writeCells drops a write that starts off the display and passes others to
 * writeText or writePairs, which let chooseAttribute decide the colours. holdCells keeps one write
 * back, so that repeats at the same place cost little; writing, clearing, saving, restoring,
 * blanking, syncing and overlays call flushHeld first, so the held write lands in its order. Rows
 * and columns count from 1. Without an output the page is still kept up to date.
 */
#include "screen/display.h"

#include <algorithm>
#include <cstring>

#include "screen/colour_map.h"

namespace tkrx {
namespace {

bool onDisplay(int row, int column) {
  return row >= 1 && row <= displayRows && column >= 1 && column <= displayColumns;
}

// A write does not wrap to the next row: from the last column at most one cell is left, whatever
// the count.
int clipToRow(int column, int count) {
  return std::min(count, displayColumns - column + 1);
}

// What the cells after a source character 0x00 get.
enum class AfterZero { nextSource, keepCharacter, space, repeatCharacter };

// When several of these flags are set, the first test wins: transparent, then spaces, then repeat.
AfterZero afterZero(WriteFlags flags) {
  if ((flags & transparentZero) != 0) {
    return AfterZero::nextSource;
  }
  if ((flags & spacesAfterZero) != 0) {
    return AfterZero::space;
  }
  if ((flags & repeatAfterZero) != 0) {
    return AfterZero::repeatCharacter;
  }
  return AfterZero::keepCharacter;
}

}  // namespace

std::uint8_t Display::mapColour(std::uint8_t attribute) const {
  return tkrx::mapColour(
      attribute, state_.monochromeMapping ? ColourMapping::monochrome : ColourMapping::colour);
}

void Display::writeCells(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                         std::span<const std::uint8_t> source) {
  flushHeld();
  // A count of 0 passes: for text it means up to the first 0x00.
  if (!onDisplay(row, column) || count < 0) {
    return;
  }
  if ((flags & cellPairs) != 0) {
    writePairs(row, column, count, flags, source);
  } else {
    writeText(row, column, count, attribute, flags, source);
  }
  pageChanged();
}

void Display::writeCells(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                         std::string_view source) {
  writeCells(row, column, count, attribute, flags,
             std::span(reinterpret_cast<const std::uint8_t*>(source.data()), source.size()));
}

void Display::holdCells(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                        std::string_view source) {
  HeldWrite& held = held_;
  // Too long for the buffer, so written at once; writeCells flushes the held write before it.
  if (source.size() > held.source.size()) {
    writeCells(row, column, count, attribute, flags, source);
    return;
  }
  // The older held write may be dropped only if the new one covers the same cells in full;
  // otherwise it is flushed first, or cells it had set would be lost.
  const bool samePlace = held.held && held.row == row && held.column == column &&
                         held.count == count && held.attribute == attribute &&
                         held.flags == flags && setsEveryCell(count, flags, source);
  if (!samePlace) {
    flushHeld();
    held.row = row;
    held.column = column;
    held.count = count;
    held.attribute = attribute;
    held.flags = flags;
    held.writes = 0;
  }
  std::copy(source.begin(), source.end(), held.source.begin());
  held.length = source.size();
  held.held = true;
  // A steady stream of writes to one place still reaches the page, once in heldWritesLimit writes.
  if (++held.writes >= heldWritesLimit) {
    flushHeld();
    held.writes = 0;
  }
}

void Display::flushHeld() const {
  if (!held_.held) {
    return;
  }
  // Cleared before the write, because writeCells calls flushHeld itself and would come back here
  // without end.
  held_.held = false;
  // The display itself is never const; its readers see the page with the write in it.
  auto& display = const_cast<Display&>(*this);
  display.writeCells(held_.row, held_.column, held_.count, held_.attribute, held_.flags,
                     std::string_view(held_.source.data(), held_.length));
}

void Display::writeText(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                        std::span<const std::uint8_t> source) {
  // The bytes A, B, 0x00, C give a count of 2; without a 0x00 the whole source counts.
  if (count == 0) {
    count = static_cast<int>(std::find(source.begin(), source.end(), 0) - source.begin());
  }
  count = clipToRow(column, count);
  const std::size_t length = static_cast<std::size_t>(count);
  // The usual field write: one attribute for every cell and no 0x00 to decide anything, so the
  // source goes into the page as it stands.
  const bool sameAttribute = (flags & useAttribute) != 0 && (flags & foregroundOnly) == 0;
  if (sameAttribute && length <= source.size() &&
      std::memchr(source.data(), 0, length) == nullptr) {
    // The existing attribute is passed as 0 because it has no part in the result with these flags.
    page_.setCells(row, column, source.first(length), chooseAttribute(attribute, 0, flags));
    return;
  }
  // Past the end of the source reads as its terminating 0x00.
  auto sourceAt = [&](std::size_t index) -> std::uint8_t {
    return index < source.size() ? source[index] : 0;
  };
  const AfterZero zeroRule = afterZero(flags);
  // Take the source A, 0x00, B and a count of 4. The transparent rule writes A and B and leaves
  // the second and fourth cells alone; spaces gives A and three spaces; repeat gives four times A;
  // otherwise A is followed by the three old characters with the chosen attribute. Past the first
  // 0x00 only the transparent rule reads on in the source.
  bool zeroSeen = false;
  // A source that starts with 0x00 has no character to repeat, so spaces are repeated.
  std::uint8_t lastCharacter = ' ';
  for (int offset = 0; offset < count; ++offset) {
    const Cell old = page_.cell(row, column + offset);
    Cell written = old;
    if (!zeroSeen || zeroRule == AfterZero::nextSource) {
      const std::uint8_t character = sourceAt(static_cast<std::size_t>(offset));
      if (character == 0 && zeroRule == AfterZero::nextSource) {
        // Neither the character nor the attribute of this cell changes.
        continue;
      }
      zeroSeen = character == 0;
      if (!zeroSeen) {
        written.character = character;
        lastCharacter = character;
      }
    }
    if (zeroSeen && zeroRule == AfterZero::space) {
      written.character = ' ';
    }
    if (zeroSeen && zeroRule == AfterZero::repeatCharacter) {
      written.character = lastCharacter;
    }
    written.attribute = chooseAttribute(attribute, old.attribute, flags);
    page_.setCell(row, column + offset, written);
  }
}

void Display::writePairs(int row, int column, int count, WriteFlags flags,
                         std::span<const std::uint8_t> source) {
  // An odd last byte is left out: 5 bytes make 2 pairs. Unlike in writeText, a count of 0 writes
  // nothing.
  count = clipToRow(column, std::min(count, static_cast<int>(source.size() / 2)));
  for (int offset = 0; offset < count; ++offset) {
    const std::uint8_t character = source[static_cast<std::size_t>(offset) * 2];
    const std::uint8_t attribute = source[static_cast<std::size_t>(offset) * 2 + 1];
    if (character == 0 && (flags & transparentZero) != 0) {
      continue;
    }
    // Without the transparent flag a 0x00 keeps the old character, but the cell still takes the
    // pair's attribute.
    const Cell old = page_.cell(row, column + offset);
    // The pair's attribute is the given one of its cell.
    const Cell written{character == 0 ? old.character : character,
                       chooseAttribute(attribute, old.attribute, flags | useAttribute)};
    page_.setCell(row, column + offset, written);
  }
}

std::uint8_t Display::chooseAttribute(std::uint8_t given, std::uint8_t existing,
                                      WriteFlags flags) const {
  std::uint8_t chosen = existing;
  if ((flags & foregroundOnly) != 0) {
    // Given 0x4F over 0x1E on a colour display makes 0x1F: the old background and blink stay. This
    // flag wins over useAttribute.
    chosen = static_cast<std::uint8_t>((mapColour(given) & 0x0F) | (existing & 0xF0));
  } else if ((flags & useAttribute) != 0) {
    chosen = mapColour(given);
  }
  // Comes after the mapping, so it also changes an existing attribute that neither flag replaced,
  // and its result is not mapped again.
  return changedAttribute(chosen, flags);
}

void Display::clearWindow(int top, int left, int bottom, int right, std::uint8_t attribute) {
  flushHeld();
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, displayRows);
  right = std::min(right, displayColumns);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      // The attribute goes in as given, without mapColour.
      page_.setCell(row, column, Cell{' ', attribute});
    }
  }
  pageChanged();
}

SavedCells Display::saveCells(int top, int left, int rows, int columns) const {
  flushHeld();
  SavedCells saved;
  saved.top = std::max(top, 1);
  saved.left = std::max(left, 1);
  // The end is worked out from the unclipped top: top 0 with 3 rows ends at row 2, so rows 1 and 2
  // are saved. An area wholly outside gives 0.
  saved.rows = std::max(0, std::min(top + rows - 1, displayRows) - saved.top + 1);
  saved.columns = std::max(0, std::min(left + columns - 1, displayColumns) - saved.left + 1);
  saved.cells.reserve(static_cast<std::size_t>(saved.rows) * saved.columns);
  for (int row = saved.top; row < saved.top + saved.rows; ++row) {
    for (int column = saved.left; column < saved.left + saved.columns; ++column) {
      // The page's written mark goes with the cell, so that restoreCells can put back both.
      saved.cells.push_back({page_.cell(row, column), page_.written(row, column)});
    }
  }
  return saved;
}

void Display::restoreCells(const SavedCells& saved) {
  flushHeld();
  for (int row = 0; row < saved.rows; ++row) {
    for (int column = 0; column < saved.columns; ++column) {
      // Row by row, the order in which saveCells pushed them.
      const SavedCells::Kept& kept =
          saved.cells[static_cast<std::size_t>(row) * saved.columns + column];
      page_.restoreCell(saved.top + row, saved.left + column, kept.cell, kept.written);
    }
  }
  pageChanged();
}

void Display::blankDisplay() {
  flushHeld();
  // The output hears only of a change of state; the page goes on taking writes while the display
  // is off.
  if (!state_.displayOn) {
    return;
  }
  state_.displayOn = false;
  if (output_ != nullptr) {
    output_->blank();
  }
}

void Display::unblankDisplay() {
  flushHeld();
  if (state_.displayOn) {
    return;
  }
  state_.displayOn = true;
  if (output_ != nullptr) {
    // The page is passed whole, so writes made while the display was off are in it.
    output_->unblank(page_);
  }
}

void Display::syncPage() {
  flushHeld();
  if (output_ != nullptr) {
    output_->syncPage(page_);
  }
}

void Display::beginOverlay() {
  flushHeld();
  if (output_ != nullptr) {
    output_->beginOverlay(page_);
  }
}

void Display::endOverlay() {
  flushHeld();
  if (output_ != nullptr) {
    output_->endOverlay(page_);
  }
}

void Display::pageChanged() {
  // No flushHeld here: the callers have done it before they changed the page.
  if (output_ != nullptr) {
    output_->pageChanged(page_);
  }
}

}  // namespace tkrx
