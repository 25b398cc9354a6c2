#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/port.h"

namespace tkrx {

// A small terminal: it keeps the bytes it was sent and plays the few sequences the
// presenter uses (CUP, SGR, EL, ED, line feed, the alternate screen) onto two grids
// of text, with a scrollback for the rows that line feeds push off the top. The
// shell's text fills the rows above the cursor ("line 1...", "line 2..."); the
// cursor's row is empty and the rows below it hold stale text ("~").
class FakeTerminal final : public TerminalPort {
 public:
  FakeTerminal(int rows, int columns, int cursorRow) : size_{rows, columns} {
    for (int row = 1; row <= rows; ++row) {
      normal_.push_back(row < cursorRow    ? shellRow(row)
                        : row == cursorRow ? blankRow()
                                           : staleRow());
    }
    alternate_.assign(rows, blankRow());
    row_ = cursorRow - 1;
  }

  // The text of one of the shell's rows.
  std::string shellLine(int row) const {
    std::string text = "line " + std::to_string(row);
    text.resize(static_cast<std::size_t>(size_.columns), '.');
    return text;
  }

  void send(std::string_view bytes) override {
    ++sends;
    sent += bytes;
    play(bytes);
  }
  TerminalSize size() override { return size_; }
  std::uint64_t milliseconds() override { return clock; }
  TerminalChanges takeChanges() override { return std::exchange(changes, {}); }
  std::optional<CursorPlace> cursorPlace() override {
    ++cursorQuestions;
    if (!answers) {
      return std::nullopt;
    }
    return CursorPlace{row_ + 1, column_ + 1};
  }
  void setRestoreSequence(std::string_view sequence) override { restore = sequence; }
  void suspend() override {
    ++suspensions;
    send(restore);
    screenAtSuspension = screen();
    // The shell's lines while it has the terminal, then the command that resumes.
    send("\r\n[1]+ Stopped\x1b[K\r\n# fg\x1b[K\r\n");
  }

  // A resize as tmux does it: lines go into the scrollback when the cursor's row
  // would fall off the bottom, columns are cut or padded.
  void resize(int rows, int columns) {
    while (row_ >= rows) {
      scrollback.push_back(joined(normal_.front()));
      normal_.erase(normal_.begin());
      --row_;
    }
    size_ = {rows, columns};
    normal_.resize(static_cast<std::size_t>(rows), blankRow());
    for (auto& row : normal_) {
      row.resize(static_cast<std::size_t>(columns), " ");
    }
    alternate_.assign(rows, blankRow());
    column_ = std::min(column_, columns - 1);
    changes.resized = true;
  }

  // The screen now shown, one text per row.
  std::vector<std::string> screen() const {
    std::vector<std::string> rows;
    for (const auto& row : onAlternate_ ? alternate_ : normal_) {
      rows.push_back(joined(row));
    }
    return rows;
  }
  std::string row(int terminalRow) const { return screen()[terminalRow - 1]; }
  bool onAlternate() const { return onAlternate_; }
  int cursorRow() const { return row_ + 1; }
  // The bytes sent since the last call.
  std::string takeSent() { return std::exchange(sent, {}); }

  std::string sent;
  int sends = 0;
  std::uint64_t clock = 1000;
  TerminalChanges changes;
  bool answers = true;
  int cursorQuestions = 0;
  std::string restore;
  int suspensions = 0;
  std::vector<std::string> screenAtSuspension;
  std::vector<std::string> scrollback;

 private:
  using Row = std::vector<std::string>;

  static std::string joined(const Row& row) {
    std::string text;
    for (const std::string& cell : row) {
      text += cell;
    }
    return text;
  }

  Row blankRow() const { return Row(static_cast<std::size_t>(size_.columns), " "); }
  Row staleRow() const { return Row(static_cast<std::size_t>(size_.columns), "~"); }
  Row shellRow(int row) const {
    Row cells;
    for (const char c : shellLine(row)) {
      cells.emplace_back(1, c);
    }
    return cells;
  }

  void lineFeed() {
    column_ = 0;
    if (row_ + 1 < size_.rows) {
      ++row_;
      return;
    }
    if (!onAlternate_) {
      scrollback.push_back(joined(normal_.front()));
    }
    grid().erase(grid().begin());
    grid().push_back(blankRow());
  }

  void play(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      if (bytes[at] == '\x1b') {
        at = playSequence(bytes, at);
        continue;
      }
      if (bytes[at] == '\n' || bytes[at] == '\r') {
        if (bytes[at] == '\n') {
          lineFeed();
        }
        column_ = 0;
        ++at;
        continue;
      }
      std::size_t length = 1;
      while (at + length < bytes.size() && (bytes[at + length] & 0xC0) == 0x80) {
        ++length;
      }
      ASSERT_LT(column_, size_.columns) << "written past the last column";
      grid()[row_][column_++] = std::string(bytes.substr(at, length));
      at += length;
    }
  }

  std::size_t playSequence(std::string_view bytes, std::size_t at) {
    EXPECT_EQ(bytes[at + 1], '[');
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
      ++end;
    }
    const std::string parameters(bytes.substr(at + 2, end - at - 2));
    const char final = bytes[end];
    if (final == 'H') {
      const std::size_t semicolon = parameters.find(';');
      row_ = std::min(std::stoi(parameters.substr(0, semicolon)), size_.rows) - 1;
      column_ = std::min(std::stoi(parameters.substr(semicolon + 1)), size_.columns) - 1;
      EXPECT_GE(row_, 0);
    } else if (parameters == "?1049" && final == 'h') {
      onAlternate_ = true;
      savedRow_ = row_;
      alternate_.assign(size_.rows, blankRow());
    } else if (parameters == "?1049" && final == 'l') {
      onAlternate_ = false;
      row_ = savedRow_;
    } else if (parameters.empty() && final == 'J') {
      for (int row = row_; row < size_.rows; ++row) {
        const int from = row == row_ ? column_ : 0;
        for (int column = from; column < size_.columns; ++column) {
          grid()[row][column] = " ";
        }
      }
    } else if (parameters.empty() && final == 'K') {
      for (int column = column_; column < size_.columns; ++column) {
        grid()[row_][column] = " ";
      }
    } else {
      EXPECT_TRUE(final == 'm' || parameters == "?25") << parameters << final;
    }
    return end + 1;
  }

  std::vector<Row>& grid() { return onAlternate_ ? alternate_ : normal_; }

  TerminalSize size_;
  std::vector<Row> normal_;
  std::vector<Row> alternate_;
  bool onAlternate_ = false;
  int row_ = 0;
  int column_ = 0;
  int savedRow_ = 0;
};

}  // namespace tkrx
