/*
 * Takes the folder's lock by trying a non-blocking flock on the lock file every 20 ms until it is
 * granted or the wait runs out, and hands the open descriptor to the RunLock.
 */
#include "downloader/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace downloader {

std::unique_ptr<RunLock> RunLock::Take(const std::filesystem::path& folder, int wait_ms,
                                       Refusal* why) {
  Refusal ignored;
  Refusal& refusal = why ? *why : ignored;
  refusal = Refusal::kNone;
  const auto path = folder / kLockFile;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    refusal = Refusal::kCannotLock;
    return nullptr;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      refusal = Refusal::kHeld;
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::unique_ptr<RunLock>(new RunLock(fd));
}

// Closing the descriptor gives up the flock; the lock file itself stays in the folder.
RunLock::~RunLock() { ::close(fd_); }

}  // namespace downloader
