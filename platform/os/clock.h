#pragma once

#include <cstdint>

namespace os {

struct LocalTime {
  int year = 0;  // four digits
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// Wall clock and a monotonic millisecond counter. The program gets a Clock&
// so that tests can drive time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
  virtual uint64_t MonotonicMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  LocalTime Now() const override;
  uint64_t MonotonicMs() const override;
};

// A clock that stands still until the test moves it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalTime start = {2026, 1, 1, 12, 0, 0, 0}) : now_(start) {}
  LocalTime Now() const override { return now_; }
  uint64_t MonotonicMs() const override { return ms_; }
  void Set(LocalTime t) { now_ = t; }
  // Moves both clocks forward; the wall clock rolls over minutes and hours
  // but not days.
  void AdvanceMs(uint64_t ms);

 private:
  LocalTime now_;
  uint64_t ms_ = 0;
  uint64_t sub_second_ms_ = 0;
};

}  // namespace os
