#include "platform/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "platform/ascii.h"
#include "platform/signals.h"

namespace tkrx {
namespace {

constexpr std::string_view askCursorPlace = "\x1b[6n";

// A cursor position report, ESC [ row ; column R, found in the bytes.
struct CursorReport {
  std::size_t start = 0;
  std::size_t length = 0;
  CursorPlace place;
};

// Reads digits at `at`, moving past them; 0 when there are none.
int numberAt(std::string_view bytes, std::size_t& at) {
  int value = 0;
  const std::size_t start = at;
  while (at < bytes.size() && isDigit(bytes[at]) && at - start < 5) {
    value = value * 10 + (bytes[at++] - '0');
  }
  return at == start ? 0 : value;
}

std::optional<CursorReport> findCursorReport(std::string_view bytes) {
  for (std::size_t start = bytes.find("\x1b["); start != std::string_view::npos;
       start = bytes.find("\x1b[", start + 1)) {
    std::size_t at = start + 2;
    const int row = numberAt(bytes, at);
    if (row == 0 || at >= bytes.size() || bytes[at++] != ';') {
      continue;
    }
    const int column = numberAt(bytes, at);
    if (column == 0 || at >= bytes.size() || bytes[at] != 'R') {
      continue;
    }
    return CursorReport{start, at + 1 - start, {row, column}};
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t steadyMilliseconds() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

bool Terminal::available(int inputFd, int outputFd) {
  return ::isatty(inputFd) == 1 && ::isatty(outputFd) == 1;
}

Terminal::Terminal(const TerminalControls& controls, int inputFd, int outputFd)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      restoreSequence_(controls.resetAttributes + controls.showCursor) {
  if (::tcgetattr(inputFd_, &cooked_) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  }
  raw_ = cooked_;
  raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  // A read takes what has come and never waits: what poll saw may be gone by the read, since
  // Ctrl-Z and Ctrl-C empty the input, and a read that waited for more would keep the run
  // from answering them.
  raw_.c_cc[VMIN] = 0;
  raw_.c_cc[VTIME] = 0;

  armTerminalRestore(inputFd_, outputFd_, cooked_, restoreSequence_);
  // Started in the background, the process stops here until fg, as any program does.
  ::tcsetattr(inputFd_, TCSADRAIN, &raw_);
  send(controls.hideCursor);
}

Terminal::~Terminal() {
  send(restoreSequence_);
  setMode(cooked_);
  disarmTerminalRestore();
}

void Terminal::setMode(const termios& mode) {
  const TerminalStopsHeld held;
  ::tcsetattr(inputFd_, TCSADRAIN, &mode);
}

void Terminal::setRestoreSequence(std::string_view sequence) {
  restoreSequence_ = sequence;
  armTerminalRestore(inputFd_, outputFd_, cooked_, restoreSequence_);
}

void Terminal::suspend() {
  send(restoreSequence_);
  setMode(cooked_);
  stopProcess();
  // The SIGCONT that woke it is this resumption.
  takeContinueSignal();
  setMode(raw_);
}

void Terminal::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(outputFd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{outputFd_, POLLOUT, 0};
      ::poll(&ready, 1, -1);
      continue;
    }
    return;  // the terminal is gone; SIGHUP follows
  }
}

TerminalSize terminalSize(int outputFd) {
  winsize window{};
  if (::ioctl(outputFd, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) {
    return {24, 80};
  }
  return {window.ws_row, window.ws_col};
}

TerminalSize Terminal::size() {
  return terminalSize(outputFd_);
}

TerminalChanges Terminal::takeChanges() {
  TerminalChanges changes;
  changes.suspending = takeSuspendSignal();
  if (takeContinueSignal()) {
    // Stopped by someone else's hand: the shell may have changed the modes meanwhile,
    // and the size too.
    setMode(raw_);
    changes.resumed = true;
    changes.resized = true;
  }
  if (takeResizeSignal()) {
    changes.resized = true;
  }
  return changes;
}

char Terminal::eraseCharacter() const {
  const cc_t erase = cooked_.c_cc[VERASE];
  // No erase character set: Backspace as most terminals send it.
  return erase == _POSIX_VDISABLE ? '\x7f' : static_cast<char>(erase);
}

std::optional<CursorPlace> Terminal::cursorPlace() {
  // In the background the answer would go to the shell, which has the terminal.
  const pid_t foreground = ::tcgetpgrp(inputFd_);
  if (!answersCursorQueries_ || (foreground > 0 && foreground != ::getpgrp())) {
    return std::nullopt;
  }
  send(askCursorPlace);
  // From the background a read fails at once instead of stopping the process.
  const TerminalStopsHeld held;
  std::string reply;
  const std::uint64_t deadline = steadyMilliseconds() + cursorReplyMilliseconds;
  for (std::uint64_t now = steadyMilliseconds(); now < deadline; now = steadyMilliseconds()) {
    pollfd input{inputFd_, POLLIN, 0};
    const int ready = ::poll(&input, 1, static_cast<int>(deadline - now));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0 || !(input.revents & POLLIN)) {
      break;
    }
    char bytes[256];
    const ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
    if (count <= 0) {
      break;
    }
    reply.append(bytes, static_cast<std::size_t>(count));
    if (const auto report = findCursorReport(reply)) {
      typedAhead_ += reply.substr(0, report->start);
      typedAhead_ += reply.substr(report->start + report->length);
      return report->place;
    }
  }
  typedAhead_ += reply;
  ++lateReports_;
  answersCursorQueries_ = false;
  return std::nullopt;
}

void Terminal::keepInput(std::string_view bytes) {
  std::string kept(bytes);
  while (lateReports_ > 0) {
    const auto report = findCursorReport(kept);
    if (!report) {
      break;
    }
    kept.erase(report->start, report->length);
    --lateReports_;
  }
  typedAhead_ += kept;
}

InputRead Terminal::readInput(std::string& bytes, int milliseconds) {
  if (typedAhead_.empty()) {
    pollfd input{inputFd_, POLLIN, 0};
    const int ready = ::poll(&input, 1, milliseconds);
    if ((ready < 0 && errno == EINTR) || ready == 0) {
      return InputRead::nothing;
    }
    if (ready < 0 || !(input.revents & POLLIN)) {
      return InputRead::ended;
    }
    char chunk[256];
    const ssize_t count = ::read(inputFd_, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      return InputRead::nothing;
    }
    // Nothing left of what poll saw, and the terminal is still there.
    if (count == 0 && !(input.revents & (POLLHUP | POLLERR))) {
      return InputRead::nothing;
    }
    if (count <= 0) {
      return InputRead::ended;
    }
    keepInput({chunk, static_cast<std::size_t>(count)});
    if (typedAhead_.empty()) {
      return InputRead::nothing;
    }
  }
  bytes += typedAhead_;
  typedAhead_.clear();
  return InputRead::bytes;
}

}  // namespace tkrx
