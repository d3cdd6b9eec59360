/*
 * Queues callbacks by due time and sequence number, and steps a virtual clock through them. A
 * second map leads from each handle to its queue key, so the two maps must change together. RunDue
 * empties the front of the queue, and Advance calls it at each due time on the way.
 */
#include "ui/scheduler.h"

namespace ui {

Scheduler::Handle Scheduler::ScheduleIn(Millis delay, Callback callback) {
  if (delay < 0) delay = 0;
  Key key{Now() + delay, next_seq_++};
  Handle handle = key.seq;
  queue_.emplace(key, std::move(callback));
  keys_.emplace(handle, key);
  WakeUp();
  return handle;
}

void Scheduler::Cancel(Handle handle) {
  auto it = keys_.find(handle);
  if (it == keys_.end()) return;
  queue_.erase(it->second);
  keys_.erase(it);
}

bool Scheduler::IsScheduled(Handle handle) const { return keys_.count(handle) != 0; }

void Scheduler::RunDue() {
  const Millis now = Now();
  while (!queue_.empty()) {
    auto it = queue_.begin();
    if (it->first.due > now) break;
    // The entry leaves both maps before the call, so the callback may schedule or cancel freely.
    Callback cb = std::move(it->second);
    keys_.erase(it->first.seq);
    queue_.erase(it);
    cb();
  }
}

Millis Scheduler::NextDueIn() const {
  if (queue_.empty()) return -1;
  Millis d = queue_.begin()->first.due - Now();
  // Overdue work gives 0, since -1 means an empty queue.
  return d < 0 ? 0 : d;
}

void VirtualClock::Advance(Millis ms) {
  const Millis target = now_ + (ms < 0 ? 0 : ms);
  for (;;) {
    Millis next = NextDueIn();
    // With callbacks due at 30 and 70, Advance(50) from 0 stops at 30, runs the first, then ends
    // at 50.
    if (next < 0 || now_ + next > target) break;
    now_ += next;
    RunDue();
  }
  now_ = target;
  RunDue();
  if (advanced) advanced();
}

}  // namespace ui
