#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

using platform::DateTime;

TEST(Clock, DatesRoundTripAcrossMonthsYearsAndLeapDays) {
  for (const DateTime& d : {DateTime{1970, 1, 1}, DateTime{2024, 2, 29}, DateTime{2023, 12, 31},
                            DateTime{2000, 3, 1}, DateTime{1969, 12, 31}}) {
    const auto days = platform::DaysFromCivil(d.year, d.month, d.day);
    EXPECT_EQ(platform::CivilFromDays(days), d) << d.year << "-" << d.month << "-" << d.day;
  }
  EXPECT_EQ(platform::DaysFromCivil(2024, 3, 1) - platform::DaysFromCivil(2024, 2, 28), 2);
  EXPECT_EQ(platform::Weekday({2024, 3, 1}), 6);  // a Friday
  EXPECT_EQ(platform::Weekday({1970, 1, 4}), 1);  // a Sunday
}

TEST(Clock, FakeClockMovesWithTheVirtualClockAcrossMidnight) {
  ui::VirtualClock scheduler(5000);
  platform::FakeClock clock({2024, 2, 28, 23, 59, 59, 500}, &scheduler);
  EXPECT_EQ(clock.Now(), (DateTime{2024, 2, 28, 23, 59, 59, 500}));
  scheduler.Advance(600);
  EXPECT_EQ(clock.Now(), (DateTime{2024, 2, 29, 0, 0, 0, 100}));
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

}  // namespace
