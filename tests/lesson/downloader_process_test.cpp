// The downloader started for a lesson's missing sound is a real child
// process: once it ends (here it fails at once) it is gone, not left behind
// as a zombie of the program.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "lesson/store.h"
#include "loader_fixture.h"
#include "platform/process/process.h"

namespace lesson_test {
namespace {

// "Z" for a zombie, "" once the process is gone altogether.
std::string ProcessState(long pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("State:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6), 1);
  return "";
}

TEST_F(Loader, AFailedDownloaderIsReapedWhenItEnds) {
  platform::SpawnLauncher spawn;
  app.lesson.launcher = &spawn;
  const fs::path downloader = Path("Zelk_DownLoad.exe");
  std::ofstream(downloader) << "#!/bin/sh\nexit 1\n";
  fs::permissions(downloader, fs::perms::owner_all);
  WriteLesson("ruzi8000v", 3, Lesson({Record({Word("apple")})}));
  Open("ruzi8000v", 3);
  const long pid = app.lesson.DownloaderId;
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ProcessState(pid).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ProcessState(pid), "") << "the ended downloader is still a child of the program";
  EXPECT_FALSE(spawn.Running(pid));
  // The next lesson with a missing sound starts it again.
  Open("ruzi8000v", 3);
  EXPECT_NE(app.lesson.DownloaderId, 0);
}

}  // namespace
}  // namespace lesson_test
