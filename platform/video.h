#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace tkrx {

inline constexpr int displayRows = 25;
inline constexpr int displayColumns = 80;

// One cell of the text page: a code page 437 character and its attribute
// (foreground in bits 0-3, background in bits 4-6, blink in bit 7).
struct Cell {
  std::uint8_t character = 0x20;
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2, "a cell is its character and attribute bytes");

// The 25 x 80 text page, page 0 of video memory. It remembers which cells the
// program has ever written, so that a presenter can leave every other cell of
// the terminal alone.
class VideoPage {
 public:
  // Rows and columns are 1-based; callers clip before they get here.
  Cell cell(int row, int column) const { return cells_[index(row, column)]; }
  bool written(int row, int column) const { return written_[index(row, column)]; }

  void setCell(int row, int column, Cell value) {
    const int at = index(row, column);
    // A first write counts as a change even when it stores the blank the cell
    // already holds: the terminal must now show it over whatever was there.
    if (!written_[at] || cells_[at] != value) {
      written_[at] = true;
      cells_[at] = value;
      ++version_;
    }
  }

  // A run of cells in one attribute, as setCell would write them one by one.
  void setCells(int row, int column, std::span<const std::uint8_t> characters,
                std::uint8_t attribute) {
    const std::size_t first = static_cast<std::size_t>(index(row, column));
    const std::size_t count = characters.size();
    // The cells are made apart, a row's worth at a time, then compared and stored whole: the
    // loop that makes them touches nothing else, so it goes many cells at a time. A cell is
    // made as the 16-bit word it is in memory, its character the low byte.
    static_assert(std::endian::native == std::endian::little);
    bool differences = false;
    for (std::size_t done = 0; done < count; done += displayColumns) {
      const std::size_t part = std::min(count - done, static_cast<std::size_t>(displayColumns));
      std::array<std::uint16_t, displayColumns> made;
      const auto high = static_cast<std::uint16_t>(attribute << 8);
      for (std::size_t i = 0; i < part; ++i) {
        made[i] = static_cast<std::uint16_t>(characters[done + i] | high);
      }
      Cell* const target = cells_.data() + first + done;
      differences = differences || std::memcmp(target, made.data(), part * sizeof(Cell)) != 0;
      std::memcpy(static_cast<void*>(target), made.data(), part * sizeof(Cell));
    }
    const bool firstWrite = std::memchr(written_.data() + first, false, count) != nullptr;
    std::memset(written_.data() + first, true, count);
    if (differences || firstWrite) {
      ++version_;
    }
  }

  // Puts a kept cell back exactly, including whether the program had written it,
  // so that a window going away gives cells it never owned back to the terminal.
  void restoreCell(int row, int column, Cell value, bool written) {
    const int at = index(row, column);
    if (written_[at] != written || cells_[at] != value) {
      written_[at] = written;
      cells_[at] = value;
      ++version_;
    }
  }

  // Changes whenever a cell changes or is first written; lets a presenter skip
  // work when nothing did.
  std::uint64_t version() const { return version_; }

 private:
  static int index(int row, int column) { return (row - 1) * displayColumns + (column - 1); }

  std::array<Cell, displayRows * displayColumns> cells_{};
  std::array<bool, displayRows * displayColumns> written_{};
  std::uint64_t version_ = 0;
};

// What the program learns about its display adapter at start-up.
struct VideoState {
  bool monochromeMapping = false;
  bool displayOn = true;
};

// Where the page is shown. The program writes cells into the page and then tells
// the output; the output decides when the screen really changes.
class VideoOutput {
 public:
  virtual ~VideoOutput() = default;

  // Cells of the page changed; the output may wait before showing them.
  virtual void pageChanged(const VideoPage& page) = 0;
  // Bring the screen fully up to date now (before a key wait and at exit).
  virtual void syncPage(const VideoPage& page) = 0;
  // The picture goes dark, and comes back exactly as it was.
  virtual void blank() = 0;
  virtual void unblank(const VideoPage& page) = 0;
  // A window that will go away again is about to be drawn, or has gone.
  virtual void beginOverlay(const VideoPage& page) = 0;
  virtual void endOverlay(const VideoPage& page) = 0;
};

}  // namespace tkrx
