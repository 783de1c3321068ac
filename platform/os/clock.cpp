/*
 * Reads real time from the system's wall and steady clocks, and moves the fake clock by carrying
 * milliseconds into its time fields.
 */
#include "platform/os/clock.h"

#include <chrono>
#include <ctime>

namespace os {

LocalTime SystemClock::Now() const {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // tm counts years from 1900 and months from 0; 987 ms become 98 hundredths.
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     static_cast<int>((ms % 1000) / 10)};
}

uint64_t SystemClock::MonotonicMs() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

void FakeClock::AdvanceMs(uint64_t ms) {
  ms_ += ms;
  sub_second_ms_ += ms;
  // The remainder stays below 1000 and is kept for the next call. From 12:59:58, 2500 ms give
  // 13:00:00 and 50 hundredths.
  while (sub_second_ms_ >= 1000) {
    sub_second_ms_ -= 1000;
    if (++now_.second == 60) {
      now_.second = 0;
      if (++now_.minute == 60) {
        now_.minute = 0;
        now_.hour = (now_.hour + 1) % 24;
      }
    }
  }
  now_.hundredths = static_cast<int>(sub_second_ms_ / 10);
}

}  // namespace os
