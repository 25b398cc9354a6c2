#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "platform/terminal/port.h"
#include "platform/terminal/terminal.h"

namespace tkrx {

// A 80 x 25 terminal whose output goes to /dev/null.
class DevNullTerminal final : public TerminalPort {
 public:
  // With a step, the clock moves that far on every reading instead of running.
  explicit DevNullTerminal(std::uint64_t step = 0)
      : fd_(::open("/dev/null", O_WRONLY)), step_(step) {}
  ~DevNullTerminal() override { ::close(fd_); }

  void send(std::string_view bytes) override {
    benchmark::DoNotOptimize(::write(fd_, bytes.data(), bytes.size()));
  }
  TerminalSize size() override { return {25, 80}; }
  std::uint64_t milliseconds() override {
    if (step_ == 0) {
      return steadyMilliseconds();
    }
    return clock_ += step_;
  }
  TerminalChanges takeChanges() override { return {}; }

 private:
  int fd_;
  std::uint64_t step_;
  std::uint64_t clock_ = 0;
};

}  // namespace tkrx
