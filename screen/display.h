#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/video.h"
#include "screen/colour_map.h"

namespace tkrx {

// How writeCells treats its source and the cells it writes.
using WriteFlags = std::uint16_t;
// Every cell gets the given attribute; without it a cell keeps its own.
inline constexpr WriteFlags useAttribute = 0x01;
// Bits 1 to 3 change the attribute written: swapColours, setIntensity and setBlink
// (screen/colour_map.h).
// A source character 0x00 leaves its cell as it is; the source goes on.
inline constexpr WriteFlags transparentZero = 0x10;
// The source is character and attribute pairs.
inline constexpr WriteFlags cellPairs = 0x80;
// From a source character 0x00 on, the rest of the count gets spaces.
inline constexpr WriteFlags spacesAfterZero = 0x100;
// From a source character 0x00 on, the rest of the count repeats the character before it.
inline constexpr WriteFlags repeatAfterZero = 0x200;
// The given foreground over the background already in the cell.
inline constexpr WriteFlags foregroundOnly = 0x400;

// A rectangle of the display kept so that a window can put it back.
struct SavedCells {
  int top = 1;
  int left = 1;
  int rows = 0;
  int columns = 0;
  struct Kept {
    Cell cell;
    bool written = false;
  };
  std::vector<Kept> cells;  // row after row
};

// Held writes in a row after which one goes into the page.
inline constexpr int heldWritesLimit = 64;

// The program's only way onto the display: cells go into the page, then the
// output (none when headless) is told.
class Display {
 public:
  Display(VideoPage& page, VideoState& state, VideoOutput* output)
      : page_(page), state_(state), output_(output) {}

  // The page with every write in it, a held one too.
  const VideoPage& page() const {
    flushHeld();
    return page_;
  }
  const VideoState& state() const { return state_; }

  std::uint8_t mapColour(std::uint8_t attribute) const;

  // Writes count cells from row and column (count 0: up to the source's
  // terminating 0x00, the end of the source counting as one), clipped at column
  // 80; nothing for a position off the display. With cellPairs the source holds
  // character and attribute bytes by turns, and a count of 0 writes nothing.
  void writeCells(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                  std::span<const std::uint8_t> source);
  void writeCells(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                  std::string_view source);
  // The same write, which may be held back (the fast path for cells written many times; writeCells
  // is its plain twin, which shows the same page): the next write to the same cells in the same way
  // takes its place when it sets every one of them whatever they held. A held write goes into the
  // page before the display is changed or read in any other way, and after heldWritesLimit writes
  // held back in a row, so that a presenter still sees the cells change while the program writes
  // them many times between two updates.
  void writeCellsHeld(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                      std::string_view source) {
    // Nearly always: the same cells as the held write, whose text the new one takes.
    HeldWrite& held = held_;
    if (held.held && held.writes + 1 < heldWritesLimit && source.size() <= held.source.size() &&
        held.row == row && held.column == column && held.count == count &&
        held.attribute == attribute && held.flags == flags && setsEveryCell(count, flags, source)) {
      std::copy(source.begin(), source.end(), held.source.begin());
      held.length = source.size();
      ++held.writes;
      return;
    }
    holdCells(row, column, count, attribute, flags, source);
  }

  // Clears a window to spaces in an attribute already mapped, as the BIOS
  // scroll service does with a line count of 0.
  void clearWindow(int top, int left, int bottom, int right, std::uint8_t attribute);

  // The cells of a rectangle (clipped to the display), and putting them back.
  // Throws std::bad_alloc when the copy cannot be had.
  SavedCells saveCells(int top, int left, int rows, int columns) const;
  void restoreCells(const SavedCells& saved);

  void blankDisplay();
  void unblankDisplay();

  // Brings the screen fully up to date, before the program waits for a key.
  void syncPage();

  // Around a window that goes away again (help, prompts): the terminal shows it
  // apart from the shell's text, which comes back untouched afterwards.
  void beginOverlay();
  void endOverlay();

 private:
  struct HeldWrite {
    int row = 0;
    int column = 0;
    int count = 0;
    std::uint8_t attribute = 0;
    WriteFlags flags = 0;
    std::array<char, displayColumns> source{};
    std::size_t length = 0;
    int writes = 0;
    bool held = false;
  };

  // Whether the write gives each cell it covers a character and an attribute of its own: a
  // source as long as the count without a 0x00 in it, and the given attribute. Only such a
  // write may take the place of a held one, which then never shows.
  static bool setsEveryCell(int count, WriteFlags flags, std::string_view source) {
    const std::size_t length = static_cast<std::size_t>(count);
    return count > 0 && source.size() >= length && (flags & useAttribute) != 0 &&
           (flags & foregroundOnly) == 0 && source.substr(0, length).find('\0') == source.npos;
  }
  // writeCellsHeld for a write that is not the held one's next.
  void holdCells(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                 std::string_view source);
  // Puts a held write into the page; the page is the same with it as if it had gone in at once.
  // Const for the readers of the page: held or not, the write is part of what it shows.
  void flushHeld() const;
  void writeText(int row, int column, int count, std::uint8_t attribute, WriteFlags flags,
                 std::span<const std::uint8_t> source);
  void writePairs(int row, int column, int count, WriteFlags flags,
                  std::span<const std::uint8_t> source);
  std::uint8_t chooseAttribute(std::uint8_t given, std::uint8_t existing, WriteFlags flags) const;
  void pageChanged();

  VideoPage& page_;
  VideoState& state_;
  VideoOutput* output_;
  mutable HeldWrite held_;
};

}  // namespace tkrx
