// Preloaded into the program by the end-to-end tests to set its calendar: the wall clock reads
// as if it had been set to TKRX_TEST_NOW ("YYYY-MM-DD HH:MM", local time) when the program
// started, and runs on from there. Monotonic clocks are left alone.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

timespec hostClock(clockid_t id) {
  timespec instant{};
  syscall(SYS_clock_gettime, id, &instant);
  return instant;
}

time_t secondsToShift() {
  const char* now = std::getenv("TKRX_TEST_NOW");
  std::tm wanted{};
  if (now == nullptr || std::sscanf(now, "%d-%d-%d %d:%d", &wanted.tm_year, &wanted.tm_mon,
                                    &wanted.tm_mday, &wanted.tm_hour, &wanted.tm_min) != 5) {
    return 0;
  }
  wanted.tm_year -= 1900;
  wanted.tm_mon -= 1;
  wanted.tm_isdst = -1;
  return std::mktime(&wanted) - hostClock(CLOCK_REALTIME).tv_sec;
}

bool isWallClock(clockid_t id) {
  return id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE;
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t id, timespec* instant) {
  static const time_t shift = secondsToShift();
  const long result = syscall(SYS_clock_gettime, id, instant);
  if (result == 0 && isWallClock(id)) {
    instant->tv_sec += shift;
  }
  return static_cast<int>(result);
}

time_t time(time_t* seconds) {
  timespec instant{};
  clock_gettime(CLOCK_REALTIME, &instant);
  if (seconds != nullptr) {
    *seconds = instant.tv_sec;
  }
  return instant.tv_sec;
}
}
