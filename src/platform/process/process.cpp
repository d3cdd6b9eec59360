/*
 * Starts programs and tracks which still run: Start lists the child's pid in a shared set, a
 * detached thread removes it once waitpid returns, and Running looks it up.
 */
#include "platform/process/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <thread>

extern char** environ;

namespace platform {

struct SpawnLauncher::Children {
  std::mutex mutex;
  std::set<pid_t> running;
};

SpawnLauncher::SpawnLauncher() : children_(std::make_shared<Children>()) {}

SpawnLauncher::~SpawnLauncher() = default;

long SpawnLauncher::Start(const std::filesystem::path& program,
                          const std::vector<std::string>& args) {
  std::string path = program.string();
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(path);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once owned is full, since its growth could move the strings.
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  {
    std::lock_guard<std::mutex> lock(children_->mutex);
    // Listed before the waiting thread exists; a child ending at once could otherwise be erased
    // first and stay listed.
    children_->running.insert(pid);
  }
  std::thread([children = children_, pid] {
    int status = 0;
    // Only an interrupted wait is repeated; another error also unlists the pid.
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(children->mutex);
    children->running.erase(pid);
  }).detach();
  return static_cast<long>(pid);
}

bool SpawnLauncher::Running(long id) {
  std::lock_guard<std::mutex> lock(children_->mutex);
  return children_->running.count(static_cast<pid_t>(id)) != 0;
}

}  // namespace platform
