/*
 * Turns a page of character cells into the escape sequences that bring a terminal from what it
 * shows to what the page holds. The public calls settle which of the two screens is in use and
 * whether the picture is blanked, then mostly go through draw, which takes in terminal changes,
 * compares the page with the copy kept for the current screen and appends the differences to out_.
 * flush sends that buffer in one piece. stale_ forces a comparison although the page version is
 * unchanged, so it has to be set whenever a screen or its copy changes.
 */
#include "platform/terminal_presenter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "platform/cp437.h"

namespace tkrx {
namespace {

constexpr std::string_view enterAlternateScreen = "\x1b[0m\x1b[?1049h";
constexpr std::string_view leaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view clearScreen = "\x1b[0m\x1b[2J";
constexpr std::string_view clearToEnd = "\x1b[0m\x1b[J";
constexpr std::string_view hideCursor = "\x1b[?25l";
constexpr SgrStyle terminalDefault{};

// Rows and columns count from 1: row 25, column 80 gives 24 * 80 + 79 = 1999, the last cell.
int cellIndex(int row, int column) {
  return (row - 1) * displayColumns + (column - 1);
}

}  // namespace

TerminalPresenter::TerminalPresenter(TerminalPort& port, const TerminalTraits& traits)
    : port_(port), size_(port.size()) {
  for (int code = 0; code < 256; ++code) {
    const auto character = static_cast<std::uint8_t>(code);
    Glyph& glyph = glyphs_[code];
    if (traits.utf8) {
      const std::string_view utf8 = cp437Utf8(character);
      // Glyph has room for three bytes, so a longer UTF-8 form would overrun it.
      std::copy(utf8.begin(), utf8.end(), glyph.bytes.begin());
      glyph.length = static_cast<std::uint8_t>(utf8.size());
    } else {
      glyph.bytes[0] = cp437Ascii(character);
      glyph.length = 1;
    }
    // The counter serves as an attribute byte from here on. An invisible attribute keeps the
    // default style, and draw prints a space in place of its character.
    invisible_[code] = !traits.colour && monochromeInvisible(character);
    if (traits.colour) {
      styles_[code] = colourStyle(character);
    } else if (!invisible_[code]) {
      styles_[code] = monochromeStyle(character);
    }
  }
}

void TerminalPresenter::pageChanged(const VideoPage& page) {
  // Remembered even when nothing is drawn, so that catchUp can show the page later; the page must
  // therefore outlive its use here.
  lastPage_ = &page;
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

void TerminalPresenter::catchUp() {
  if (lastPage_ != nullptr) {
    draw(*lastPage_);
    return;
  }
  takeChanges();
  flush();
}

void TerminalPresenter::blank() {
  if (blanked_) {
    return;
  }
  blanked_ = true;
  if (onAlternate_) {
    out_ += clearScreen;
    // The terminal's cells were just cleared, so the copy must not claim to know them. The normal
    // screen and its copy stay as they are.
    alternate_.known.reset();
  } else {
    enterAlternate();
  }
  flush();
}

void TerminalPresenter::unblank(const VideoPage& page) {
  if (blanked_) {
    blanked_ = false;
    // blanked_ has to be cleared first, because wantsAlternate reads it. With an overlay still
    // open the alternate screen stays in use.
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
  // While blanked, the alternate screen stays; unblank then finds the depth at 0 and leaves it.
  if (!blanked_) {
    leaveAlternate();
  }
  stale_ = true;
  draw(page);
}

void TerminalPresenter::draw(const VideoPage& page) {
  lastPage_ = &page;
  // Must come before the version check: a resize or resume sets stale_, which makes an unchanged
  // page be drawn again.
  takeChanges();
  if (blanked_ || (!stale_ && page.version() == drawnVersion_)) {
    flush();
    return;
  }
  eraseAfterResize(page);
  ScreenCopy& shown = onAlternate_ ? alternate_ : normal_;
  // On 20 rows this is 25 - 20 + 1 = 6, and display row 6 lands on terminal row 20 - 25 + 6 = 1.
  // On 40 rows it is 1, which lands on terminal row 16.
  const int firstRow = std::max(1, displayRows - size_.rows + 1);
  const int lastColumn = std::min(displayColumns, size_.columns);
  const SgrStyle* shownStyle = nullptr;  // the terminal's style is not known at first
  SgrStyle style;
  for (int row = firstRow; row <= displayRows; ++row) {
    const int terminalRow = size_.rows - displayRows + row;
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
      // Neighbouring cells go out as one run; a skipped cell leaves the cursor behind and costs a
      // new position.
      if (column != cursorColumn) {
        appendCursorPosition(terminalRow, column);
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
      // An erased cell becomes unknown again, so the next draw does not erase it a second time.
      shown.known[at] = owned;
      cursorColumn = column + 1;
    }
  }
  drawnVersion_ = page.version();
  stale_ = false;
  lastUpdate_ = port_.milliseconds();
  flush();
}

void TerminalPresenter::takeChanges() {
  const TerminalChanges changes = port_.takeChanges();
  if (changes.resumed) {
    // The shell had the terminal: normal screen, cursor shown, picture unknown.
    out_ += hideCursor;
    onAlternate_ = false;
    if (wantsAlternate()) {
      enterAlternate();
    }
    forgetScreens();
  }
  if (changes.resized) {
    const TerminalSize now = port_.size();
    if (now.rows != size_.rows || now.columns != size_.columns) {
      // Several resizes can pass before the normal screen is drawn again, as during an overlay.
      // The first height is kept, since the old picture was drawn for it: 25 to 30 to 20 keeps 25.
      if (!normalResized_) {
        rowsBeforeResize_ = size_.rows;
      }
      normalResized_ = true;
      alternateResized_ = true;
    }
    size_ = now;
    forgetScreens();
  }
}

void TerminalPresenter::eraseAfterResize(const VideoPage& page) {
  if (onAlternate_) {
    // The alternate screen holds nothing but the program's cells.
    if (alternateResized_) {
      out_ += clearScreen;
      alternateResized_ = false;
    }
    return;
  }
  if (!normalResized_) {
    return;
  }
  normalResized_ = false;
  int firstOwnedRow = 0;
  for (int row = 1; row <= displayRows && firstOwnedRow == 0; ++row) {
    for (int column = 1; column <= displayColumns; ++column) {
      if (page.written(row, column)) {
        firstOwnedRow = row;
        break;
      }
    }
  }
  if (firstOwnedRow == 0) {
    return;
  }
  // The window's first row as it stood before the resize and as it stands now: a
  // terminal keeps either the top or the bottom of its text in place.
  const int before = rowsBeforeResize_ - displayRows + firstOwnedRow;
  // With the first written row at 20 and a change from 25 to 30 rows, before is 20 and now is 25,
  // so erasing starts at 20. The clamp covers a window that begins above the terminal's first row.
  const int now = size_.rows - displayRows + firstOwnedRow;
  appendCursorPosition(std::clamp(std::min(before, now), 1, size_.rows), 1);
  out_ += clearToEnd;
}

void TerminalPresenter::enterAlternate() {
  out_ += enterAlternateScreen;
  onAlternate_ = true;
  // This sequence hands over an empty alternate screen, so nothing from an earlier visit is still
  // shown there.
  alternate_.known.reset();
  stale_ = true;
}

void TerminalPresenter::leaveAlternate() {
  if (!onAlternate_) {
    return;
  }
  out_ += leaveAlternateScreen;
  onAlternate_ = false;
  stale_ = true;
}

void TerminalPresenter::forgetScreens() {
  normal_.known.reset();
  alternate_.known.reset();
  stale_ = true;
}

void TerminalPresenter::appendCursorPosition(int row, int column) {
  // "ESC [", then each number in a room that holds any int, so that ";" and "H" always fit.
  constexpr std::size_t numberRoom = std::numeric_limits<int>::digits10 + 2;
  // With a 32-bit int, digits10 is 9 and each number gets 11 characters: ten digits and a sign.
  std::array<char, 2 + numberRoom + 1 + numberRoom + 1> text{};
  text[0] = '\x1b';
  text[1] = '[';
  char* end = std::to_chars(text.data() + 2, text.data() + 2 + numberRoom, row).ptr;
  *end++ = ';';
  end = std::to_chars(end, end + numberRoom, column).ptr;
  *end++ = 'H';
  out_.append(text.data(), end);
}

void TerminalPresenter::flush() {
  // Callers flush even when they drew nothing, because takeChanges may have left sequences to
  // send.
  if (out_.empty()) {
    return;
  }
  port_.send(out_);
  out_.clear();
}

}  // namespace tkrx
