#pragma once

#include "platform/clock.h"

namespace tkrx {

// A clock that stands still on a given day, for tests.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalTime time) : time_(time) {}
  LocalTime now() const override { return time_; }
  std::uint32_t ticks() const override { return 0; }
  void pause() const override {}

 private:
  LocalTime time_;
};

}  // namespace tkrx
