/*
 * Runs timers on a virtual clock, so ticks happen inside Advance and no test really waits.
 * Handlers append a name and the clock's time to a log, which pins down both the moment and the
 * order of ticks. A timer counts down once it is enabled with a nonzero interval.
 */
#include "ui/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TimerFixture : ::testing::Test {
  ui::VirtualClock clock;
  std::vector<std::string> log;
  void Attach(ui::Timer& t, std::string name) {
    // name is copied because the handler outlives this call.
    t.OnTimer = [this, &t, name] {
      log.push_back(name + "@" + std::to_string(clock.Now()));
      (void)t;
    };
  }
};

TEST_F(TimerFixture, TicksEveryIntervalAndZeroNeverFires) {
  ui::Timer a(clock), zero(clock);
  Attach(a, "a");
  Attach(zero, "z");
  a.SetInterval(100);
  a.SetEnabled(true);
  zero.SetEnabled(true);
  clock.Advance(350);
  EXPECT_EQ(log, (std::vector<std::string>{"a@100", "a@200", "a@300"}));
  EXPECT_FALSE(zero.Pending());
}

TEST_F(TimerFixture, EnablingTwiceDoesNotRestartButNewIntervalDoes) {
  ui::Timer a(clock);
  Attach(a, "a");
  a.SetInterval(100);
  a.SetEnabled(true);
  clock.Advance(60);
  a.SetEnabled(true);  // already on: countdown keeps going
  clock.Advance(50);
  ASSERT_EQ(log, (std::vector<std::string>{"a@100"}));
  clock.Advance(60);   // now 170, next due at 200
  a.SetInterval(100);  // restart: next at 270
  clock.Advance(90);
  EXPECT_EQ(log.size(), 1u);
  clock.Advance(10);
  EXPECT_EQ(log.back(), "a@270");
}

TEST_F(TimerFixture, DisablingInsideTickMakesOneShotAndItMayRearm) {
  ui::Timer once(clock), chain(clock);
  int rearms = 0;
  once.SetInterval(10);
  once.OnTimer = [&] {
    // Switching off comes first because enabling a timer that is already on does not restart its
    // countdown.
    once.SetEnabled(false);
    log.push_back("once@" + std::to_string(clock.Now()));
    if (++rearms < 3) once.SetEnabled(true);  // a one-shot that books itself again
  };
  chain.SetInterval(5);
  chain.OnTimer = [&] {
    chain.SetEnabled(false);
    log.push_back("chain@" + std::to_string(clock.Now()));
    once.SetEnabled(true);
  };
  chain.SetEnabled(true);
  clock.Advance(1000);
  // chain starts once at 5, so it fires at 15; rearms 1 and 2 book 25 and 35, and the third tick
  // leaves it off.
  EXPECT_EQ(log, (std::vector<std::string>{"chain@5", "once@15", "once@25", "once@35"}));
}

TEST_F(TimerFixture, SameDueTimeFiresInStartOrder) {
  ui::Timer a(clock), b(clock);
  Attach(b, "b");
  Attach(a, "a");
  b.SetInterval(50);
  a.SetInterval(50);
  // b starts first although a was constructed first, so the tie at 50 is settled by starting
  // order.
  b.SetEnabled(true);
  a.SetEnabled(true);
  clock.Advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"b@50", "a@50", "b@100", "a@100"}));
}

}  // namespace
