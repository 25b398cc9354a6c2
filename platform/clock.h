#pragma once

#include <cstdint>

namespace tkrx {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The tick count starts again from 0 at midnight.
inline constexpr std::uint32_t ticksPerDay = 0x1800B0;

// The PC's clock: the calendar date and time of day, and the 18.2 Hz timer tick.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
  // Timer ticks since midnight, about 18.2 a second.
  virtual std::uint32_t ticks() const = 0;
  // Gives the processor up for a moment, while the caller waits for the ticks to move.
  virtual void pause() const = 0;
};

// The host's local clock.
class SystemClock final : public Clock {
 public:
  LocalTime now() const override;
  std::uint32_t ticks() const override;
  void pause() const override;
};

}  // namespace tkrx
