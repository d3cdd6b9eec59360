#pragma once
// One downloader at a time for a program folder: the lock is a file of the
// folder held with flock, so it is freed whenever its holder ends, even
// when the holder is killed.

#include <filesystem>
#include <memory>

namespace downloader {

inline constexpr const char* kLockFile = "DownLoad.lock";

class RunLock {
 public:
  enum class Refusal { kNone, kHeld, kCannotLock };
  // The folder's lock, or nullptr while another downloader holds it
  // (kHeld) or when the lock file cannot be made (kCannotLock). Waits up to
  // wait_ms for a holder that is ending.
  static std::unique_ptr<RunLock> Take(const std::filesystem::path& folder, int wait_ms,
                                       Refusal* why = nullptr);
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

 private:
  explicit RunLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace downloader
