#pragma once

#include <string_view>

namespace tkrx {

// Where a headless run says what it would otherwise show and wait on: one line at a time.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  virtual void writeLine(std::string_view line) = 0;
};

// The standard error of the process; a closed or broken stream loses the line, not the run.
class StandardErrorSink final : public MessageSink {
 public:
  void writeLine(std::string_view line) override;
};

}  // namespace tkrx
