#pragma once

#include <cstdint>
#include <string_view>

namespace tkrx {

struct TerminalSize {
  int rows = 24;
  int columns = 80;
};

// What happened to the terminal behind the program's back since it was last asked.
struct TerminalChanges {
  bool resized = false;  // it has a new size
  bool resumed = false;  // it was given back to the shell and is ours again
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
};

}  // namespace tkrx
