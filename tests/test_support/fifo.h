#pragma once

// FIFOs standing where a data file should be, and a guard that keeps a
// reader that would wait on one for ever from hanging the test.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <vector>

namespace test_support {

// Makes a FIFO at path (its folder created). False when it cannot be made.
inline bool MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  return mkfifo(path.c_str(), 0600) == 0;
}

// Runs work on a thread and waits up to `limit` for it. When it has not
// finished by then (a reader waits for a writer on one of the FIFOs), each
// FIFO is opened for writing and closed again, which releases the reader,
// and false is returned once the work has ended.
inline bool FinishesWithin(std::chrono::milliseconds limit,
                           const std::vector<std::filesystem::path>& fifos,
                           const std::function<void()>& work) {
  std::future<void> done = std::async(std::launch::async, work);
  if (done.wait_for(limit) == std::future_status::ready) {
    done.get();
    return true;
  }
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    for (const auto& fifo : fifos) {
      const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    }
  }
  done.get();
  return false;
}

}  // namespace test_support
