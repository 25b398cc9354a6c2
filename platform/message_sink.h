#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tkrx {

// Where a headless run says what it would otherwise show and wait on: one line at a time.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  virtual void writeLine(std::string_view line) = 0;
};

// The standard error of the process, each line after a prefix (the program's name, so that a
// script's log tells whose line it is); a closed or broken stream loses the line, not the run.
class StandardErrorSink final : public MessageSink {
 public:
  explicit StandardErrorSink(std::string prefix) : prefix_(std::move(prefix)) {}

  void writeLine(std::string_view line) override;

 private:
  std::string prefix_;
};

// A quiet run's messages: they go nowhere.
class SilentSink final : public MessageSink {
 public:
  void writeLine(std::string_view) override {}
};

// Text as it is, to standard error; a closed or broken stream loses it.
void writeStandardError(std::string_view text);

// Text as it is, to standard output, where the text is all there is to say: gives the host's
// reason when it could not all be written (a full disk, a closed stream), nothing when it was.
[[nodiscard]] std::optional<std::string> writeStandardOutput(std::string_view text);

// How a write to standard output fell short: the host's reason, and whether it was the reader
// of a pipe that had gone (EPIPE), which asks for no more instead of failing the write.
struct StandardOutputFailure {
  std::string reason;
  bool readerGone = false;
};

// writeStandardOutput, telling a reader gone from a failed write.
[[nodiscard]] std::optional<StandardOutputFailure> writeStandardOutputTo(std::string_view text);

}  // namespace tkrx
