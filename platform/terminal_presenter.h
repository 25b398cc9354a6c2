#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/terminal_port.h"
#include "platform/terminal_sgr.h"
#include "platform/terminal_traits.h"
#include "platform/video.h"

namespace tkrx {

// Shows the text page inline on a terminal: display row 25 on the terminal's last row,
// display column 1 on its first column, clipped to its size. Only cells the program has
// written are ever sent, so the shell's text around the window stays. Windows that go
// away again are drawn on the alternate screen, which leaves the normal screen alone.
class TerminalPresenter final : public VideoOutput {
 public:
  // Updates closer together than this wait for the next call; about 60 a second.
  static constexpr std::uint64_t minimumInterval = 16;

  TerminalPresenter(TerminalPort& port, const TerminalTraits& traits);
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void pageChanged(const VideoPage& page) override;
  void syncPage(const VideoPage& page) override;
  void blank() override;
  void unblank(const VideoPage& page) override;
  void beginOverlay(const VideoPage& page) override;
  void endOverlay(const VideoPage& page) override;

  // Brings the screen up to date with the page last shown, after a resize or a
  // return from suspension noticed while no page was being drawn (a key wait).
  void catchUp();

 private:
  static constexpr int cellCount = displayRows * displayColumns;
  using CellMask = std::bitset<cellCount>;

  // What one of the terminal's two screens shows of the page; a cell not known
  // shows something else (the shell's text, or nothing).
  struct ScreenCopy {
    std::array<Cell, cellCount> cells{};
    CellMask known;
  };

  struct Glyph {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
  };

  void draw(const VideoPage& page);
  void takeChanges();
  bool wantsAlternate() const { return overlayDepth_ > 0 || blanked_; }
  void enterAlternate();
  void leaveAlternate();
  void forgetScreens();
  void eraseAfterResize(const VideoPage& page);
  void appendCursorPosition(int row, int column);
  void flush();

  TerminalPort& port_;
  std::array<Glyph, 256> glyphs_{};
  std::array<SgrStyle, 256> styles_{};
  std::bitset<256> invisible_;

  TerminalSize size_;
  ScreenCopy normal_;
  ScreenCopy alternate_;
  bool onAlternate_ = false;
  int overlayDepth_ = 0;
  bool blanked_ = false;
  // After a resize the terminal may have moved the old picture anywhere below the
  // window's first row: that part of each screen is erased before the next draw.
  bool normalResized_ = false;
  bool alternateResized_ = false;
  int rowsBeforeResize_ = 0;

  const VideoPage* lastPage_ = nullptr;
  std::uint64_t drawnVersion_ = 0;
  bool stale_ = true;
  std::uint64_t lastUpdate_ = 0;
  std::string out_;
};

}  // namespace tkrx
