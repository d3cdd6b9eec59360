/*
 * Checks calendar arithmetic, clocks and date text. Dates go to day counts and back, so a mistake
 * in either direction changes the date. The fake clock takes its progress from a virtual
 * scheduler, so time moves only when a test advances it. Reading is given its own "today", which
 * keeps the results independent of the day of the run.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/clock/date_format.h"

namespace {

using platform::DateTime;

TEST(Clock, DatesRoundTripAcrossMonthsYearsAndLeapDays) {
  for (const DateTime& d : {DateTime{1970, 1, 1}, DateTime{2024, 2, 29}, DateTime{2023, 12, 31},
                            DateTime{2000, 3, 1}, DateTime{1969, 12, 31}}) {
    const auto days = platform::DaysFromCivil(d.year, d.month, d.day);
    EXPECT_EQ(platform::CivilFromDays(days), d) << d.year << "-" << d.month << "-" << d.day;
  }
  // Two days, not one, because 29 February 2024 lies between.
  EXPECT_EQ(platform::DaysFromCivil(2024, 3, 1) - platform::DaysFromCivil(2024, 2, 28), 2);
  // Weekdays count from Sunday = 1, so Friday is 6.
  EXPECT_EQ(platform::Weekday({2024, 3, 1}), 6);  // a Friday
  EXPECT_EQ(platform::Weekday({1970, 1, 4}), 1);  // a Sunday
}

TEST(Clock, FakeClockMovesWithTheVirtualClockAcrossMidnight) {
  ui::VirtualClock scheduler(5000);
  // The scheduler already stands at 5000, so the given date must count from there, not from zero.
  platform::FakeClock clock({2024, 2, 28, 23, 59, 59, 500}, &scheduler);
  EXPECT_EQ(clock.Now(), (DateTime{2024, 2, 28, 23, 59, 59, 500}));
  // 59.500 s plus 600 ms passes midnight by 100 ms, into the leap day.
  scheduler.Advance(600);
  EXPECT_EQ(clock.Now(), (DateTime{2024, 2, 29, 0, 0, 0, 100}));
  // Setting starts afresh: the 600 ms already elapsed must not be added again.
  clock.Set({2025, 1, 1, 8, 0, 0, 0});
  scheduler.Advance(1000);
  EXPECT_EQ(clock.Now(), (DateTime{2025, 1, 1, 8, 0, 1, 0}));
}

TEST(Clock, SystemClockGivesAPlausibleDate) {
  const DateTime now = platform::SystemClock().Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}

TEST(DateFormat, WritesAndReadsTheLocalesPatterns) {
  const DateTime today{2026, 12, 15, 9, 0, 0, 0};
  const platform::DateFormat dmy{"dd.MM.yyyy", "HH:mm:ss"}, us{"M/d/yy", "h:mm:ss AP"};
  EXPECT_EQ(platform::FormatDateTime({2026, 3, 5, 14, 7, 9, 0}, dmy), "05.03.2026 14:07:09");
  // Hour 0 is written as 12 AM on the twelve-hour clock.
  EXPECT_EQ(platform::FormatDateTime({2026, 3, 5, 0, 7, 9, 0}, us), "3/5/26 12:07:09 AM");
  const struct {
    platform::DateFormat f;
    const char* text;
    std::optional<DateTime> read;
  } cases[] = {
      {dmy, "05.03.2026 14:07:09", DateTime{2026, 3, 5, 14, 7, 9, 0}},
      {dmy, "5.3.2026 14:07", DateTime{2026, 3, 5, 14, 7, 0, 0}},
      {dmy, " 5.3.2026 ", DateTime{2026, 3, 5, 0, 0, 0, 0}},   // a date alone: midnight
      {dmy, "14:07:09", DateTime{2026, 12, 15, 14, 7, 9, 0}},  // a time alone: today
      {us, "3/5/26 2:07:09 PM", DateTime{2026, 3, 5, 14, 7, 9, 0}},
      {us, "12:00:00 am", DateTime{2026, 12, 15, 0, 0, 0, 0}},
      {dmy, "31.31.2024", std::nullopt},
      {dmy, "29.02.2025", std::nullopt},
      {dmy, "05.03.2026 25:00:00", std::nullopt},
      {dmy, "", std::nullopt},
      {dmy, "x", std::nullopt},
      {dmy, "05.03.2026 14:07:09 x", std::nullopt},
      {us, "13:00:00 PM", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::ParseDateTime(c.text, c.f, today), c.read);
  }
}

}  // namespace
