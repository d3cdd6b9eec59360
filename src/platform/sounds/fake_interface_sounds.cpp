/*
 * Imitates playback with a log and one scheduled end for the current sound, so that a sound lasts
 * its listed time on the scheduler's clock.
 */
#include "platform/sounds/fake_interface_sounds.h"

namespace platform {

bool FakeInterfaceSounds::Play(const std::string& path) {
  auto it = sounds_.find(path);
  if (it == sounds_.end()) {
    log_.push_back("Missing " + path);
    return false;
  }
  // Must come before current_ changes: the "Cut" entry names the old sound, and its pending end
  // would otherwise clear the new one.
  Stop();
  current_ = path;
  log_.push_back("Play " + path);
  end_ = scheduler_.ScheduleIn(it->second, [this] {
    end_ = 0;
    log_.push_back("End " + current_);
    current_.clear();
  });
  return true;
}

void FakeInterfaceSounds::Stop() {
  if (current_.empty()) return;
  scheduler_.Cancel(end_);
  end_ = 0;
  log_.push_back("Cut " + current_);
  current_.clear();
}

}  // namespace platform
