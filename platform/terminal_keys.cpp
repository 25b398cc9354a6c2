#include "platform/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/terminal.h"

namespace tkrx {
namespace {

constexpr KeyPress escKey{escKeyWord, 0};

}  // namespace

TerminalKeys::TerminalKeys(int inputFd, TerminalPresenter& presenter)
    : inputFd_(inputFd), presenter_(presenter) {}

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
      until = std::clamp(*pauseEnds, now, deadline);
    }
    readInput(static_cast<int>(until - now));
  }
}

KeyWord TerminalKeys::readKeyWord() {
  while (!keyWaiting(1000)) {
  }
  const KeyPress key = *waiting_;
  waiting_.reset();
  shift_ = key.shift;
  return key.word;
}

void TerminalKeys::readInput(int timeout) {
  pollfd input{inputFd_, POLLIN, 0};
  const int ready = ::poll(&input, 1, timeout);
  if (ready < 0 && errno == EINTR) {
    // A resize or a return from suspension: show the picture again now.
    presenter_.catchUp();
    return;
  }
  if (ready == 0) {
    return;
  }
  if (ready < 0 || !(input.revents & POLLIN)) {
    inputEnded_ = true;
    return;
  }
  char bytes[256];
  const ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.addBytes({bytes, static_cast<std::size_t>(count)}, steadyMilliseconds());
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  inputEnded_ = true;
}

}  // namespace tkrx
