#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/terminal/placement.h"
#include "platform/terminal/port.h"
#include "platform/terminal/sgr.h"
#include "platform/terminal/traits.h"
#include "platform/video.h"

namespace tkrx {

// Shows the text page inline on a terminal, as fzf --height does: before the first
// draw it makes room below the cursor, scrolling the shell's text up into the
// scrollback, and places the window's first row (display row 11) there. Only cells
// the program has written are ever sent, so the shell's text above stays, and the
// window's rows are erased right of column 80. Windows that go away again are drawn
// on the alternate screen over the whole page. Between draws the cursor stands at
// display row 25, column 1, where the shell goes on after the run or a suspension.
class TerminalPresenter final : public VideoOutput {
 public:
  // Updates closer together than this wait for the next call; about 60 a second.
  static constexpr std::uint64_t minimumInterval = 16;
  // Shown on the last row when the window does not fit: how large the terminal must be,
  // in the longest form that the given width shows whole. A popup cut short (help on fewer
  // than 25 rows) names the rows it needs instead.
  static std::string tooSmallNotice(int columns = displayColumns, int rows = 0);

  TerminalPresenter(TerminalPort& port, const TerminalTraits& traits);
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void pageChanged(const VideoPage& page) override;
  void syncPage(const VideoPage& page) override;
  void blank() override;
  void unblank(const VideoPage& page) override;
  void beginOverlay(const VideoPage& page) override;
  void endOverlay(const VideoPage& page) override;

 private:
  static constexpr int cellCount = displayRows * displayColumns;
  using CellMask = std::bitset<cellCount>;

  // What one of the terminal's two screens shows of the page; a cell not known
  // shows something else (the shell's text, or nothing).
  struct ScreenCopy {
    std::array<Cell, cellCount> cells{};
    CellMask known;
    std::bitset<displayRows + 1> erasedRight;  // rows cleared right of column 80
    bool noticeShown = false;
  };

  // How the window's place on the normal screen is known.
  enum class Placement {
    placed,
    fromCursor,  // below the cursor, where the shell left it (start-up, resumption)
    lost,        // after a resize: the cursor still stands at display row 25
  };

  struct Glyph {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
  };

  void draw(const VideoPage& page);
  void drawCells(const VideoPage& page);
  void drawNotice();
  void takeChanges(const VideoPage& page);
  void suspend(const VideoPage& page);
  void resume();
  void placeWindow();
  void settleWindow(const InlinePlacement& placed);
  void parkCursor();
  void updateRestoreSequence();
  int offset() const;
  // On the alternate screen: how many rows the page's popups need, from the first row written
  // to row 25, and whether the terminal has fewer (the page then stands a row higher, and the
  // last row says so).
  void measureOverlay(const VideoPage& page);
  bool wantsAlternate() const { return overlayDepth_ > 0 || blanked_; }
  void enterAlternate();
  void leaveAlternate();
  void forgetScreens();
  void flush();

  TerminalPort& port_;
  TerminalControls controls_;
  std::array<Glyph, 256> glyphs_{};
  std::array<SgrStyle, 256> styles_{};
  std::bitset<256> invisible_;

  TerminalSize size_;
  ScreenCopy normal_;
  ScreenCopy alternate_;
  bool onAlternate_ = false;
  int overlayDepth_ = 0;
  bool blanked_ = false;
  Placement placement_ = Placement::fromCursor;
  int windowOffset_ = 0;  // display row r is terminal row r + windowOffset_ on the normal screen
  int overlayRowsNeeded_ = 0;
  bool overlayCut_ = false;
  // A resize made the terminal narrower than the window's rows: a terminal that wraps its
  // lines anew (tmux, VTE) has scattered copies of them over the screen and the scrollback,
  // and every later resize may bring some back into view.
  bool rowsMayBeWrapped_ = false;

  std::uint64_t drawnVersion_ = 0;
  bool stale_ = true;
  std::uint64_t lastUpdate_ = 0;
  std::string out_;
};

}  // namespace tkrx
