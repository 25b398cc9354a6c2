#include "platform/terminal/keys.h"

#include <algorithm>
#include <utility>

#include "platform/signals.h"
#include "platform/terminal/terminal.h"

namespace tkrx {

TerminalKeys::TerminalKeys(TerminalInput& input, KeyTable table)
    : input_(input), decoder_(std::move(table)) {}

bool TerminalKeys::keyWaiting(int milliseconds) {
  const std::uint64_t deadline =
      steadyMilliseconds() + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  // The terminal is read at least once, so that keys typed long before are seen too.
  for (bool looked = false;; looked = true) {
    const std::uint64_t now = steadyMilliseconds();
    if (!waiting_) {
      waiting_ = decoder_.nextKey(now);
    }
    if (waiting_) {
      return true;
    }
    if (inputEnded_) {
      // No key can come: the run ends as a hang-up ends it, wherever it waits.
      endRunAsHangUp();
      return false;
    }
    // A sequence begun is finished or taken as it stands, even by a wait of no time, so
    // that a lone Esc typed ahead is a key too.
    const std::optional<std::uint64_t> pauseEnds = decoder_.pauseEnds();
    if (now >= deadline && looked && !pauseEnds) {
      return false;
    }
    std::uint64_t until = deadline;
    if (pauseEnds) {
      until = std::clamp(*pauseEnds, now, std::max(deadline, *pauseEnds));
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
  while (!keyWaiting(1000)) {
    if (inputEnded_) {
      return escKeyWord;
    }
  }
  const KeyPress key = *waiting_;
  waiting_.reset();
  shift_ = key.shift;
  return key.word;
}

}  // namespace tkrx
