#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sounds/interface_sounds.h"
#include "ui/scheduler.h"

namespace platform {

// Interface sounds on the scheduler's clock: each known file lasts its given
// time; the log holds "Play <path>", "Cut <path>", "End <path>", "Missing <path>".
class FakeInterfaceSounds : public InterfaceSounds {
 public:
  explicit FakeInterfaceSounds(ui::Scheduler& scheduler) : scheduler_(scheduler) {}
  ~FakeInterfaceSounds() override { scheduler_.Cancel(end_); }

  void AddSound(const std::string& path, ui::Millis length) { sounds_[path] = length; }

  bool Play(const std::string& path) override;
  void Stop() override;
  bool Playing() const override { return !current_.empty(); }
  const std::string& Current() const { return current_; }

  const std::vector<std::string>& Log() const { return log_; }

 private:
  ui::Scheduler& scheduler_;
  std::map<std::string, ui::Millis> sounds_;
  std::string current_;
  ui::Scheduler::Handle end_ = 0;
  std::vector<std::string> log_;
};

}  // namespace platform
