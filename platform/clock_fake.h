#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/script_end_test_support.h"

namespace tkrx {

// A clock that stands still on a given day; a pause on it ends the test, as no time could
// ever pass.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalTime time) : time_(time) {}
  LocalTime now() const override { return time_; }
  std::uint32_t ticks() const override { return 0; }
  void pause() const override {
    throwScriptRanOut("FakeClock", "a pause on a clock that stands still");
  }

 private:
  LocalTime time_;
};

// A tick count that stands still, or moves by a step at every reading; it notes
// every reading, so a test sees whether and how long the program waited. A pause
// on the count that stands still ends the test: no time could ever pass.
class SteppingClock final : public Clock {
 public:
  explicit SteppingClock(std::uint32_t start = 0, std::uint32_t step = 0)
      : ticks_(start), step_(step) {}

  LocalTime now() const override { return {1994, 3, 15, 16, 30, 0}; }
  std::uint32_t ticks() const override {
    ticks_ += step_;
    readings.push_back(ticks_);
    return ticks_;
  }
  void pause() const override {
    if (step_ == 0) {
      throwScriptRanOut("SteppingClock",
                        "a pause on ticks that stand still at " + std::to_string(ticks_));
    }
  }
  void advance(std::uint32_t ticks) { ticks_ += ticks; }

  mutable std::vector<std::uint32_t> readings;

 private:
  mutable std::uint32_t ticks_;
  std::uint32_t step_;
};

}  // namespace tkrx
