/*
 * Turns terminal bytes into BIOS key words, holding at most one decoded key in waiting_ until
 * readKeyWord takes it. Keys still in the decoder come out before the Esc that stands for ended
 * input.
 */
#include "platform/terminal_keys.h"

#include <algorithm>
#include <utility>

#include "platform/terminal.h"

namespace tkrx {
namespace {

constexpr KeyPress escKey{escKeyWord, 0};

}  // namespace

TerminalKeys::TerminalKeys(TerminalInput& input, KeyTable table)
    : input_(input), decoder_(std::move(table)) {}

bool TerminalKeys::keyWaiting(int milliseconds) {
  const std::uint64_t deadline =
      steadyMilliseconds() + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  for (;;) {
    const std::uint64_t now = steadyMilliseconds();
    if (!waiting_) {
      waiting_ = decoder_.nextKey(now);
    }
    if (!waiting_ && inputEnded_) {
      waiting_ = escKey;
    }
    if (waiting_) {
      return true;
    }
    if (now >= deadline) {
      return false;
    }
    std::uint64_t until = deadline;
    if (const auto pauseEnds = decoder_.pauseEnds()) {
      // Waking when the decoder's pause ends lets nextKey settle a lone Esc before the deadline;
      // the clamp keeps a pause already over from giving a negative wait.
      until = std::clamp(*pauseEnds, now, deadline);
    }
    std::string bytes;
    const InputRead read = input_.readInput(bytes, static_cast<int>(until - now));
    if (read == InputRead::ended) {
      inputEnded_ = true;
    } else if (read == InputRead::bytes) {
      decoder_.addBytes(bytes, steadyMilliseconds());
    } else if (steadyMilliseconds() < until) {
      // A signal: the caller looks at what it asked for before waiting on.
      return false;
    }
  }
}

KeyWord TerminalKeys::readKeyWord() {
  // A timeout or a signal just starts another wait, so waiting_ holds a key below.
  while (!keyWaiting(1000)) {
  }
  const KeyPress key = *waiting_;
  waiting_.reset();
  shift_ = key.shift;
  return key.word;
}

}  // namespace tkrx
