#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tkrx {

struct TerminalSize {
  int rows = 24;
  int columns = 80;
};

// Where the terminal's cursor stands, counted from 1.
struct CursorPlace {
  int row = 1;
  int column = 1;
};

// What happened to the terminal behind the program's back since it was last asked.
struct TerminalChanges {
  bool resized = false;     // it has a new size
  bool resumed = false;     // it was given back to the shell and is ours again
  bool suspending = false;  // the user asked to stop the program (Ctrl-Z)
};

// The terminal as the presenter sees it: the real tty is one, a recorder in tests another.
class TerminalPort {
 public:
  virtual ~TerminalPort() = default;

  // Sends the bytes, all of them.
  virtual void send(std::string_view bytes) = 0;
  virtual TerminalSize size() = 0;
  // A steady clock in milliseconds.
  virtual std::uint64_t milliseconds() = 0;
  virtual TerminalChanges takeChanges() = 0;
  // Asks the terminal where its cursor is; nothing when it does not answer in time.
  virtual std::optional<CursorPlace> cursorPlace() { return std::nullopt; }
  // What gives the terminal back to the shell, sent on every way out: the presenter
  // knows where the cursor must stand and which screen is up.
  virtual void setRestoreSequence(std::string_view) {}
  // Gives the terminal to the shell and stops the process; back when it is continued.
  virtual void suspend() {}
};

// What reading the keyboard brought.
enum class InputRead {
  bytes,    // some came
  nothing,  // none in time, or a signal came first
  ended,    // the terminal is gone
};

// The bytes a terminal sends, as the key reader takes them.
class TerminalInput {
 public:
  virtual ~TerminalInput() = default;

  // Waits at most the given milliseconds and appends what came.
  virtual InputRead readInput(std::string& bytes, int milliseconds) = 0;
};

}  // namespace tkrx
