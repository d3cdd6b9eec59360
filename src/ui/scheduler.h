#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace ui {

// Milliseconds on the scheduler's clock. In the program this is a monotonic
// clock; in tests it is the virtual clock, which moves only when told to.
using Millis = std::int64_t;

// Runs callbacks at due times on the one user-interface thread. Every timer of
// the program runs on it, and the fakes of the outside components read its
// clock, so a test that advances the virtual clock drives both.
class Scheduler {
 public:
  using Callback = std::function<void()>;
  using Handle = std::uint64_t;

  virtual ~Scheduler() = default;

  // The current time on this scheduler's clock.
  virtual Millis Now() const = 0;

  // Calls `callback` once, `delay` ms from now (0: at the next dispatch).
  // Callbacks due at the same time run in the order they were scheduled.
  Handle ScheduleIn(Millis delay, Callback callback);
  // Forgets a scheduled callback; unknown or already-run handles are ignored.
  void Cancel(Handle handle);
  bool IsScheduled(Handle handle) const;

  // Runs every callback whose due time has come, in due order, then schedule
  // order. Callbacks may schedule or cancel others; one scheduled for "now"
  // from inside a callback runs in the same dispatch.
  void RunDue();

  // Time until the next due callback, or -1 when nothing is scheduled.
  Millis NextDueIn() const;

 protected:
  // Tells a real driver that the next due time may have changed.
  virtual void WakeUp() {}

 private:
  struct Key {
    Millis due;
    std::uint64_t seq;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
  };
  std::map<Key, Callback> queue_;
  std::map<Handle, Key> keys_;
  std::uint64_t next_seq_ = 1;
};

// The tests' clock: time stands still until Advance moves it, firing every
// callback that falls due on the way at its own due time.
class VirtualClock : public Scheduler {
 public:
  explicit VirtualClock(Millis start = 0) : now_(start) {}
  Millis Now() const override { return now_; }
  // Moves the clock forward by `ms`, running due callbacks in order; each
  // callback sees Now() equal to its own due time.
  void Advance(Millis ms);
  // Told after each Advance, when the callbacks it ran are done.
  std::function<void()> advanced;

 private:
  Millis now_;
};

}  // namespace ui
