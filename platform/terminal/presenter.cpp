#include "platform/terminal/presenter.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/terminal/placement.h"

namespace tkrx {
namespace {

constexpr SgrStyle terminalDefault{};
constexpr SgrStyle noticeStyle{.reverse = true};
// The top row of the prompts drawn over the main window: the row above it.
constexpr int promptTopRow = firstWindowRow - 1;

int cellIndex(int row, int column) {
  return (row - 1) * displayColumns + (column - 1);
}

bool rowWritten(const VideoPage& page, int row) {
  for (int column = 1; column <= displayColumns; ++column) {
    if (page.written(row, column)) {
      return true;
    }
  }
  return false;
}

}  // namespace

TerminalPresenter::TerminalPresenter(TerminalPort& port, const TerminalTraits& traits)
    : port_(port), controls_(traits.controls), size_(port.size()) {
  for (int code = 0; code < 256; ++code) {
    const auto character = static_cast<std::uint8_t>(code);
    Glyph& glyph = glyphs_[code];
    if (traits.utf8) {
      const std::string_view utf8 = cp437Utf8(character);
      std::copy(utf8.begin(), utf8.end(), glyph.bytes.begin());
      glyph.length = static_cast<std::uint8_t>(utf8.size());
    } else {
      glyph.bytes[0] = cp437Ascii(character);
      glyph.length = 1;
    }
    invisible_[code] = !traits.colour && monochromeInvisible(character);
    if (traits.colour) {
      styles_[code] = colourStyle(character);
    } else if (!invisible_[code]) {
      styles_[code] = monochromeStyle(character);
    }
    SgrStyle& style = styles_[code];
    if (traits.colour && traits.brightAsBold && style.foreground >= 8) {
      style.foreground = static_cast<std::uint8_t>(style.foreground - 8);
      style.bold = true;
    }
    style = styleWithin(style, traits.renditions);
  }
}

std::string TerminalPresenter::tooSmallNotice(int columns, int rows) {
  const std::string subject = rows > 0 ? "this" : "the window";
  const std::string size =
      std::to_string(displayColumns) + " x " + std::to_string(rows > 0 ? rows : windowRows);
  const std::string forms[] = {"Terminal too small: " + subject + " needs " + size,
                               "Too small: " + subject + " needs " + size,
                               "Too small: needs " + size, "Needs " + size, size};
  for (const std::string& form : forms) {
    if (static_cast<int>(form.size()) <= columns) {
      return form;
    }
  }
  return size.substr(0, static_cast<std::size_t>(std::max(columns, 0)));
}

void TerminalPresenter::pageChanged(const VideoPage& page) {
  if (blanked_ || (!stale_ && page.version() == drawnVersion_)) {
    return;
  }
  // Too soon after the last update: the next call or syncPage shows it.
  if (port_.milliseconds() - lastUpdate_ < minimumInterval) {
    return;
  }
  draw(page);
}

void TerminalPresenter::syncPage(const VideoPage& page) {
  draw(page);
}

void TerminalPresenter::blank() {
  if (blanked_) {
    return;
  }
  blanked_ = true;
  if (onAlternate_) {
    controls_.appendCursorAddress(out_, 1, 1);
    out_ += controls_.resetAttributes;
    out_ += controls_.eraseBelow;
    alternate_ = {};
  } else {
    enterAlternate();
  }
  flush();
}

void TerminalPresenter::unblank(const VideoPage& page) {
  if (blanked_) {
    blanked_ = false;
    if (!wantsAlternate()) {
      leaveAlternate();
    }
    stale_ = true;
  }
  draw(page);
}

void TerminalPresenter::beginOverlay(const VideoPage& page) {
  if (overlayDepth_++ == 0 && !onAlternate_) {
    enterAlternate();
  }
  draw(page);
}

void TerminalPresenter::endOverlay(const VideoPage& page) {
  if (overlayDepth_ == 0) {
    return;
  }
  if (--overlayDepth_ > 0) {
    draw(page);
    return;
  }
  if (!blanked_) {
    leaveAlternate();
  }
  stale_ = true;
  draw(page);
}

void TerminalPresenter::draw(const VideoPage& page) {
  takeChanges(page);
  if (blanked_ || (!stale_ && page.version() == drawnVersion_)) {
    flush();
    return;
  }
  if (!onAlternate_ && placement_ != Placement::placed) {
    placeWindow();
  }
  drawCells(page);
  drawnVersion_ = page.version();
  stale_ = false;
  lastUpdate_ = port_.milliseconds();
  flush();
}

int TerminalPresenter::offset() const {
  if (!onAlternate_) {
    return windowOffset_;
  }
  return overlayCut_ ? size_.rows - 1 - displayRows : overlayOffset(windowOffset_, size_.rows);
}

void TerminalPresenter::measureOverlay(const VideoPage& page) {
  int firstRow = 1;
  while (firstRow < displayRows && !rowWritten(page, firstRow)) {
    ++firstRow;
  }
  if (displayRows - firstRow + 1 != overlayRowsNeeded_) {
    overlayRowsNeeded_ = displayRows - firstRow + 1;
    alternate_.noticeShown = false;
  }
  // The prompts over the window reach a row above it, and lose no more than that frame row on a
  // terminal of the window's height, as they always have; a higher popup (help) is said.
  const bool cut =
      firstRow < promptTopRow && overlayOffset(windowOffset_, size_.rows) + firstRow < 1;
  if (cut != overlayCut_) {
    // The page moves by a row: what the alternate screen shows is somewhere else now.
    overlayCut_ = cut;
    controls_.appendCursorAddress(out_, 1, 1);
    out_ += controls_.resetAttributes;
    out_ += controls_.eraseBelow;
    alternate_ = {};
  }
}

void TerminalPresenter::drawCells(const VideoPage& page) {
  if (onAlternate_) {
    measureOverlay(page);
  }
  ScreenCopy& shown = onAlternate_ ? alternate_ : normal_;
  const std::size_t sentBefore = out_.size();
  const int pageOffset = offset();
  // On the normal screen the rows above the window are the shell's.
  const int firstRow = std::max(onAlternate_ ? 1 : firstWindowRow, 1 - pageOffset);
  const int lastRow = std::min(displayRows, size_.rows - pageOffset);
  const int lastColumn = std::min(displayColumns, size_.columns);
  const bool eraseRight = !onAlternate_ && size_.columns > displayColumns;
  const SgrStyle* shownStyle = nullptr;  // the terminal's style is not known at first
  SgrStyle style;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int terminalRow = row + pageOffset;
    int cursorColumn = 0;  // where the terminal's cursor stands in this row, 0 not here
    for (int column = 1; column <= lastColumn; ++column) {
      const int at = cellIndex(row, column);
      const bool owned = page.written(row, column);
      // A cell given back by a window shows the shell's text on the normal screen;
      // the alternate screen has none, so there it goes blank.
      const bool erase = !owned && onAlternate_ && shown.known[at];
      const Cell cell = page.cell(row, column);
      if (!owned && !erase) {
        continue;
      }
      if (owned && shown.known[at] && shown.cells[at] == cell) {
        continue;
      }
      if (column != cursorColumn) {
        controls_.appendCursorAddress(out_, terminalRow, column);
      }
      const SgrStyle& wanted = erase ? terminalDefault : styles_[cell.attribute];
      if (shownStyle == nullptr || wanted != style) {
        appendSgr(out_, shownStyle, wanted);
        style = wanted;
        shownStyle = &style;
      }
      const Glyph& glyph = glyphs_[erase || invisible_[cell.attribute] ? ' ' : cell.character];
      out_.append(glyph.bytes.data(), glyph.length);
      shown.cells[at] = cell;
      shown.known[at] = owned;
      cursorColumn = column + 1;
      if (row == displayRows && !(onAlternate_ && overlayCut_)) {
        shown.noticeShown = false;
      }
    }
    if (eraseRight && !shown.erasedRight[row] && rowWritten(page, row)) {
      // Nothing old shows right of the window.
      controls_.appendCursorAddress(out_, terminalRow, displayColumns + 1);
      out_ += controls_.resetAttributes;
      out_ += controls_.eraseLine;
      shownStyle = nullptr;
      shown.erasedRight[row] = true;
    }
  }
  drawNotice();
  if (!onAlternate_ && out_.size() != sentBefore) {
    parkCursor();
  }
}

void TerminalPresenter::drawNotice() {
  ScreenCopy& shown = onAlternate_ ? alternate_ : normal_;
  // A popup cut short says so on a row of its own, below the page.
  const bool cut = onAlternate_ && overlayCut_;
  const bool tooSmall = cut || size_.columns < displayColumns || size_.rows < windowRows;
  if (!tooSmall || shown.noticeShown) {
    return;
  }
  const int row = cut ? size_.rows : std::clamp(displayRows + offset(), 1, size_.rows);
  controls_.appendCursorAddress(out_, row, 1);
  appendSgr(out_, nullptr, noticeStyle);
  out_ += tooSmallNotice(size_.columns, cut ? overlayRowsNeeded_ : 0);
  out_ += controls_.resetAttributes;
  if (cut) {
    out_ += controls_.eraseLine;
  }
  // The cells under it show the notice now, whatever they were.
  for (int column = 1; column <= displayColumns; ++column) {
    shown.known[cellIndex(displayRows, column)] = false;
  }
  shown.noticeShown = true;
  updateRestoreSequence();
}

void TerminalPresenter::parkCursor() {
  controls_.appendCursorAddress(out_, std::clamp(displayRows + windowOffset_, 1, size_.rows), 1);
}

void TerminalPresenter::takeChanges(const VideoPage& page) {
  const TerminalChanges changes = port_.takeChanges();
  if (changes.suspending) {
    suspend(page);
  }
  if (changes.resumed) {
    resume();
  }
  if (changes.resized) {
    const TerminalSize now = port_.size();
    if ((now.rows != size_.rows || now.columns != size_.columns) &&
        placement_ == Placement::placed) {
      placement_ = Placement::lost;
      rowsMayBeWrapped_ =
          rowsMayBeWrapped_ || now.columns < std::min(size_.columns, displayColumns);
    }
    size_ = now;
    forgetScreens();
    if (onAlternate_) {
      // The alternate screen holds nothing but the program's cells.
      controls_.appendCursorAddress(out_, 1, 1);
      out_ += controls_.resetAttributes;
      out_ += controls_.eraseBelow;
    }
    updateRestoreSequence();
  }
}

void TerminalPresenter::suspend(const VideoPage& page) {
  // The window stays above the shell's "Stopped" line, whole.
  if (!blanked_ && (onAlternate_ || placement_ == Placement::placed)) {
    drawCells(page);
  }
  flush();
  port_.suspend();
  resume();
}

void TerminalPresenter::resume() {
  // The shell had the terminal: normal screen, cursor shown, picture unknown, and
  // the window is drawn again below the cursor.
  out_ += controls_.hideCursor;
  onAlternate_ = false;
  placement_ = Placement::fromCursor;
  forgetScreens();
  if (wantsAlternate()) {
    enterAlternate();
  }
  updateRestoreSequence();
}

void TerminalPresenter::placeWindow() {
  if (placement_ == Placement::lost && rowsMayBeWrapped_) {
    // Copies of the window may be anywhere on the screen: all of it goes up into the
    // scrollback, and the window starts on the top row.
    controls_.appendCursorAddress(out_, size_.rows, 1);
    out_ += controls_.resetAttributes;
    out_.append(static_cast<std::size_t>(size_.rows), '\n');
    settleWindow(tkrx::placeWindow(1, size_.rows));
    return;
  }
  flush();
  const std::optional<CursorPlace> place = port_.cursorPlace();
  int firstRow = size_.rows;  // not known: at the bottom
  if (placement_ == Placement::lost) {
    // The cursor has stayed at display row 25, with the window above it; what the
    // terminal moved of the old picture below the window's first row goes.
    const int top =
        place ? place->row - (displayRows - firstWindowRow) : firstWindowRow + windowOffset_;
    firstRow = std::clamp(top, 1, size_.rows);
    controls_.appendCursorAddress(out_, firstRow, 1);
    out_ += controls_.resetAttributes;
    out_ += controls_.eraseBelow;
  } else if (place) {
    firstRow = rowBelowCursor(place->row, place->column);
  }
  const InlinePlacement placed = tkrx::placeWindow(firstRow, size_.rows);
  if (placed.scroll > 0) {
    controls_.appendCursorAddress(out_, size_.rows, 1);
    out_.append(static_cast<std::size_t>(placed.scroll), '\n');
  }
  settleWindow(placed);
}

void TerminalPresenter::settleWindow(const InlinePlacement& placed) {
  windowOffset_ = placed.offset;
  placement_ = Placement::placed;
  normal_ = {};
  stale_ = true;
  updateRestoreSequence();
}

void TerminalPresenter::updateRestoreSequence() {
  std::string sequence;
  if (onAlternate_) {
    sequence += controls_.leaveAlternate;
  }
  sequence += controls_.resetAttributes;
  if (placement_ == Placement::placed) {
    controls_.appendCursorAddress(sequence, std::clamp(displayRows + windowOffset_, 1, size_.rows),
                                  1);
    // The notice is on display row 25: the shell goes on below it.
    if (normal_.noticeShown) {
      sequence += "\r\n";
    }
  }
  sequence += controls_.showCursor;
  port_.setRestoreSequence(sequence);
}

void TerminalPresenter::enterAlternate() {
  if (placement_ != Placement::placed) {
    placeWindow();
  }
  // The alternate screen keeps the cursor where the shell would go on.
  parkCursor();
  out_ += controls_.resetAttributes;
  out_ += controls_.enterAlternate;
  onAlternate_ = true;
  alternate_ = {};
  stale_ = true;
  updateRestoreSequence();
}

void TerminalPresenter::leaveAlternate() {
  if (!onAlternate_) {
    return;
  }
  out_ += controls_.leaveAlternate;
  onAlternate_ = false;
  stale_ = true;
  if (placement_ != Placement::placed) {
    placeWindow();
  }
  updateRestoreSequence();
}

void TerminalPresenter::forgetScreens() {
  normal_ = {};
  alternate_ = {};
  stale_ = true;
}

void TerminalPresenter::flush() {
  if (out_.empty()) {
    return;
  }
  port_.send(out_);
  out_.clear();
}

}  // namespace tkrx
