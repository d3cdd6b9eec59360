#pragma once

#include <QElapsedTimer>

#include "ui/scheduler.h"

namespace testmedia {

// A scheduler on the monotonic clock for the integration tests; WaitUntil
// and Pump run its due callbacks while they turn the Qt event loop.
class WallScheduler : public ui::Scheduler {
 public:
  WallScheduler() { clock_.start(); }
  ui::Millis Now() const override { return clock_.elapsed(); }

 private:
  QElapsedTimer clock_;
};

// The scheduler that WaitUntil and Pump drive, or nullptr.
void DriveScheduler(ui::Scheduler* scheduler);

}  // namespace testmedia
