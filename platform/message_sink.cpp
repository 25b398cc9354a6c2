#include "platform/message_sink.h"

#include <unistd.h>

#include <cerrno>

namespace tkrx {
namespace {

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void StandardErrorSink::writeLine(std::string_view line) {
  // One write, so that lines of processes sharing the stream do not interleave.
  std::string whole = prefix_;
  whole += line;
  whole += '\n';
  writeAll(STDERR_FILENO, whole);
}

void writeStandardOutput(std::string_view text) {
  writeAll(STDOUT_FILENO, text);
}

void writeStandardError(std::string_view text) {
  writeAll(STDERR_FILENO, text);
}

}  // namespace tkrx
