#pragma once

#include <cstdint>
#include <memory>

#include "ui/scheduler.h"

namespace platform {

// A local date and time.
struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const DateTime&) const = default;
};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day);
DateTime CivilFromDays(std::int64_t days);
// 1 = Sunday … 7 = Saturday, as the original counts weekdays.
int Weekday(const DateTime& d);
// Milliseconds since 1970-01-01 00:00 of the same wall time, and back.
std::int64_t ToMillis(const DateTime& d);
DateTime FromMillis(std::int64_t ms);

// Where the program reads today's date and the time of day. Nothing else in
// the program reads the wall clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// The machine's local time.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A clock for tests: it starts at a set time and, when given a scheduler,
// moves on with the scheduler's clock (so a virtual clock drives both).
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime start = {2024, 3, 1, 9, 0, 0, 0},
                     const ui::Scheduler* scheduler = nullptr);
  DateTime Now() const override;
  void Set(const DateTime& now);

 private:
  std::int64_t base_ms_;
  const ui::Scheduler* scheduler_;
  ui::Millis base_tick_;
};

}  // namespace platform
