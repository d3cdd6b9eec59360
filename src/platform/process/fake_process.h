#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/process/process.h"

namespace platform {

// Records the programs started; each runs until End(id) (or fails to start
// when `fail` is set).
class FakeLauncher : public ProcessLauncher {
 public:
  struct Started {
    std::filesystem::path program;
    std::vector<std::string> args;
  };
  long Start(const std::filesystem::path& program, const std::vector<std::string>& args) override {
    if (fail) return 0;
    started.push_back({program, args});
    const long id = static_cast<long>(started.size());
    running_.insert(id);
    return id;
  }
  bool Running(long id) override { return running_.count(id) != 0; }
  void End(long id) { running_.erase(id); }

  std::vector<Started> started;
  bool fail = false;

 private:
  std::set<long> running_;
};

}  // namespace platform
