#pragma once

#include <functional>

#include "ui/scheduler.h"

namespace ui {

// A timer with the classic desktop-control rules:
// - it ticks every Interval ms while Enabled;
// - enabling a timer that is already enabled does not restart it;
// - an Interval of 0 never ticks;
// - changing the Interval of a running timer restarts its countdown;
// - a tick handler that disables its own timer makes it one-shot.
class Timer {
 public:
  explicit Timer(Scheduler& scheduler) : scheduler_(&scheduler) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  Millis Interval() const { return interval_; }
  void SetInterval(Millis ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // The tick handler; the timer's owner sets it once.
  std::function<void()> OnTimer;

  // True while a tick is scheduled (enabled with a non-zero interval).
  bool Pending() const { return handle_ != 0; }

 private:
  void Arm();
  void Disarm();
  void Tick();

  Scheduler* scheduler_;
  Millis interval_ = 0;
  bool enabled_ = false;
  Scheduler::Handle handle_ = 0;
};

}  // namespace ui
