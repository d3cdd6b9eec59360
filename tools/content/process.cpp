/*
 * Spawns a child process with this process's environment and blocks until it ends, turning
 * failures into exceptions.
 */
#include "process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace content {

void RunTool(const std::vector<std::string>& argv) {
  if (argv.empty()) throw std::runtime_error("no tool to run");
  std::vector<char*> args;
  args.reserve(argv.size());
  // These pointers borrow argv's strings, with no copies made.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself, so errno isn't consulted.
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  int status = 0;
  // A signal can interrupt the wait; EINTR just retries.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost " + argv[0]);
  }
  // A child killed by a signal has no exit code, so WIFEXITED comes first.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
}

}  // namespace content
