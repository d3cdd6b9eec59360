#include "ui/timer.h"

namespace ui {

Timer::~Timer() { Disarm(); }

void Timer::SetInterval(Millis ms) {
  if (ms < 0) ms = 0;
  interval_ = ms;
  if (enabled_) {
    Disarm();
    Arm();
  }
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    Arm();
  } else {
    Disarm();
  }
}

void Timer::Arm() {
  if (interval_ <= 0) return;
  handle_ = scheduler_->ScheduleIn(interval_, [this] { Tick(); });
}

void Timer::Disarm() {
  if (handle_ != 0) scheduler_->Cancel(handle_);
  handle_ = 0;
}

void Timer::Tick() {
  handle_ = 0;
  // The next tick is booked before the handler runs, so a handler that
  // disables the timer (or changes its interval) cancels or replaces it.
  Arm();
  if (OnTimer) OnTimer();
}

}  // namespace ui
