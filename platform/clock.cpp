#include "platform/clock.h"

#include <ctime>

namespace tkrx {

LocalTime SystemClock::now() const {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint32_t SystemClock::ticks() const {
  const LocalTime time = now();
  const long secondsToday = (time.hour * 60L + time.minute) * 60L + time.second;
  // 1193180 / 65536 ticks a second, as the PC's timer counts them.
  return static_cast<std::uint32_t>(secondsToday * 1193180L / 65536L);
}

}  // namespace tkrx
