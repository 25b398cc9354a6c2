#include "platform/message_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tkrx {
namespace {

// The errno of the write that failed, 0 when every byte went out. A failure of the standard
// error stream has no other place to be said: it is given up.
[[nodiscard]] int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0) {
      return errno;
    }
    if (written == 0) {
      return EIO;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

void StandardErrorSink::writeLine(std::string_view line) {
  // One write, so that lines of processes sharing the stream do not interleave.
  std::string whole = prefix_;
  whole += line;
  whole += '\n';
  static_cast<void>(writeAll(STDERR_FILENO, whole));
}

void writeStandardError(std::string_view text) {
  static_cast<void>(writeAll(STDERR_FILENO, text));
}

std::optional<StandardOutputFailure> writeStandardOutputTo(std::string_view text) {
  if (const int error = writeAll(STDOUT_FILENO, text)) {
    return StandardOutputFailure{std::strerror(error), error == EPIPE};
  }
  return std::nullopt;
}

std::optional<std::string> writeStandardOutput(std::string_view text) {
  if (const std::optional<StandardOutputFailure> failure = writeStandardOutputTo(text)) {
    return failure->reason;
  }
  return std::nullopt;
}

}  // namespace tkrx
