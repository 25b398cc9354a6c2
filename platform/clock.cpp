#include "platform/clock.h"

#include <ctime>

namespace tkrx {
namespace {

// The program reads the date for every quote line, many times a second; the local time of the
// same second is the same, so it is worked out once.
const LocalTime& localTimeOf(std::time_t seconds) {
  static bool known = false;
  static std::time_t lastSeconds = 0;
  static LocalTime local;
  if (!known || seconds != lastSeconds) {
    std::tm parts{};
    localtime_r(&seconds, &parts);
    local = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
             parts.tm_hour,        parts.tm_min,     parts.tm_sec};
    lastSeconds = seconds;
    known = true;
  }
  return local;
}

}  // namespace

LocalTime SystemClock::now() const {
  return localTimeOf(std::time(nullptr));
}

std::uint32_t SystemClock::ticks() const {
  timespec instant{};
  clock_gettime(CLOCK_REALTIME, &instant);
  const LocalTime& local = localTimeOf(instant.tv_sec);
  const long long secondsToday = (local.hour * 60LL + local.minute) * 60LL + local.second;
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
