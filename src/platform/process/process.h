#pragma once
// Starting a separate program of the program folder. Programs start from an
// argument vector, never through a shell, and the caller does not wait.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts program with args (not counting the program itself). An id
  // greater than 0 for a started process, 0 when it could not be started.
  virtual long Start(const std::filesystem::path& program, const std::vector<std::string>& args) = 0;
  // True while the process started with id has not ended.
  virtual bool Running(long id) = 0;
};

// The real launcher: posix_spawn. Each child is waited for by a thread of
// its own, so that it is reaped the moment it ends and never lingers as a
// zombie until someone asks about it.
class SpawnLauncher : public ProcessLauncher {
 public:
  SpawnLauncher();
  ~SpawnLauncher() override;
  long Start(const std::filesystem::path& program, const std::vector<std::string>& args) override;
  bool Running(long id) override;

 private:
  struct Children;
  // Shared with the waiting threads, which may outlive the launcher.
  std::shared_ptr<Children> children_;
};

}  // namespace platform
