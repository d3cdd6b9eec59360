/*
 * Turns calendar dates into day and millisecond counts and back, and supplies a system clock and a
 * settable one. The day arithmetic works in 400-year eras of 146097 days, with years that begin in
 * March; ToMillis and FromMillis add the time of day. FakeClock stores its start in milliseconds
 * and adds what the scheduler has moved since, while SystemClock takes local time from the system.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

std::int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps month offsets the same in every year.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy =
      (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 0000-03-01 to 1970-01-01: that date gives 4 * 146097 + 135080, so
  // the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateTime CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  DateTime out;
  out.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  return out;
}

int Weekday(const DateTime& d) {
  const std::int64_t days = DaysFromCivil(d.year, d.month, d.day);  // 1970-01-01 was a Thursday
  // Adding 7 keeps the remainder from going negative before 1970: day -1 gives (-1 + 11) % 7 + 1 =
  // 4, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

std::int64_t ToMillis(const DateTime& d) {
  return ((DaysFromCivil(d.year, d.month, d.day) * 24 + d.hour) * 60 + d.minute) * 60000 +
         static_cast<std::int64_t>(d.second) * 1000 + d.millisecond;
}

DateTime FromMillis(std::int64_t ms) {
  // Rounds down before 1970, so rest is never negative: -1 ms is day -1 with 86399999 ms left,
  // 23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rest = ms - days * 86400000;
  DateTime d = CivilFromDays(days);
  d.hour = static_cast<int>(rest / 3600000);
  d.minute = static_cast<int>(rest / 60000 % 60);
  d.second = static_cast<int>(rest / 1000 % 60);
  d.millisecond = static_cast<int>(rest % 1000);
  return d;
}

DateTime SystemClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.millisecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return d;
}

FakeClock::FakeClock(DateTime start, const ui::Scheduler* scheduler)
    : base_ms_(ToMillis(start)),
      scheduler_(scheduler),
      base_tick_(scheduler ? scheduler->Now() : 0) {}

DateTime FakeClock::Now() const {
  const ui::Millis moved = scheduler_ ? scheduler_->Now() - base_tick_ : 0;
  return FromMillis(base_ms_ + moved);
}

void FakeClock::Set(const DateTime& now) {
  base_ms_ = ToMillis(now);
  // Restarts the count from now; otherwise time the scheduler had already moved would be added to
  // the new setting.
  base_tick_ = scheduler_ ? scheduler_->Now() : 0;
}

}  // namespace platform
