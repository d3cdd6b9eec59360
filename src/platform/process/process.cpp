#include "platform/process/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

long SpawnLauncher::Start(const std::filesystem::path& program,
                          const std::vector<std::string>& args) {
  std::string path = program.string();
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(path);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return static_cast<long>(pid);
}

bool SpawnLauncher::Running(long id) {
  if (id <= 0) return false;
  int status = 0;
  const pid_t r = waitpid(static_cast<pid_t>(id), &status, WNOHANG);
  return r == 0;  // 0: still running; the pid: ended and reaped; -1: not ours
}

}  // namespace platform
