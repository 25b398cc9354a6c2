#include "platform/clock.h"

#include <ctime>

namespace tkrx {
namespace {

// The program reads the date for every quote line, many times a second; the local time of the
// same second is the same, so it is worked out once.
std::tm localTimeOf(std::time_t seconds) {
  static bool known = false;
  static std::time_t lastSeconds = 0;
  static std::tm local{};
  if (!known || seconds != lastSeconds) {
    localtime_r(&seconds, &local);
    lastSeconds = seconds;
    known = true;
  }
  return local;
}

}  // namespace

LocalTime SystemClock::now() const {
  const std::tm local = localTimeOf(std::time(nullptr));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint32_t SystemClock::ticks() const {
  timespec instant{};
  clock_gettime(CLOCK_REALTIME, &instant);
  const std::tm local = localTimeOf(instant.tv_sec);
  const long long secondsToday = (local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec;
  const long long microseconds = secondsToday * 1'000'000LL + instant.tv_nsec / 1000;
  // The PC's timer ticks 1193180 / 65536 times a second.
  return static_cast<std::uint32_t>(microseconds * 1193180LL / (65536LL * 1'000'000LL));
}

void SystemClock::pause() const {
  // A small part of a tick, so that a wait ends close to its tick.
  const timespec slice{0, 5'000'000};
  nanosleep(&slice, nullptr);
}

}  // namespace tkrx
