// The real program started twice on one program folder under the test
// environment's X display and window manager: the second start ends and the
// first one's window comes to the front; a first program that is killed
// leaves nothing behind that keeps the next start out; two starts at once
// (an icon double-clicked twice) end as one program.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "test_support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a command prints, its last line break dropped.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

pid_t Spawn(const fs::path& program) {
  const std::string path = program.string();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

// The exit status once the process has ended within `limit`.
std::optional<int> Ended(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  std::optional<int> code;
  WaitFor(
      [&] {
        if (::waitpid(pid, &status, WNOHANG) != pid) return false;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      },
      limit);
  return code;
}

// The shown main window of a process, as the window system lists it.
std::string MainWindowOf(pid_t pid) {
  std::string id;
  WaitFor(
      [&] {
        id = Output("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                    " --name '^English Study$' 2>/dev/null | head -n 1");
        return !id.empty();
      },
      60s);
  return id;
}

std::string ActiveWindow() { return Output("xdotool getactivewindow 2>/dev/null"); }

// The size and time of every file under a folder.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Files(const fs::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
  }
  return files;
}

struct Running {
  pid_t pid = -1;
  ~Running() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

class SecondStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    if (Output("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
    const fs::path bundled = ES_PROGRAM_DIR;
    if (!fs::exists(bundled / "englishstudy") || !fs::exists(bundled / "Book"))
      GTEST_SKIP() << "no program folder";
    folder = tmp.path() / "program";
    fs::copy(bundled, folder, fs::copy_options::recursive);
    program = folder / "englishstudy";
    // Under the sanitizers the programs' exit codes say how they ended, not
    // what the leak checker found in the libraries.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  }

  test_support::TempFolder tmp;
  fs::path folder;
  fs::path program;
};

TEST_F(SecondStart, BringsTheFirstWindowToTheFrontAndEndsAndAKilledFirstLeavesNoLock) {
  Running first{Spawn(program)};
  ASSERT_GT(first.pid, 0);
  const std::string window = MainWindowOf(first.pid);
  ASSERT_FALSE(window.empty()) << "the first start showed no main window";
  // The learner has put the window away; the icon is clicked again.
  Output("xdotool windowminimize " + window);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() != window; }, 10s));
  std::this_thread::sleep_for(500ms);
  const auto before = Files(folder);

  Running second{Spawn(program)};
  ASSERT_GT(second.pid, 0);
  const std::optional<int> code = Ended(second.pid, 30s);
  ASSERT_TRUE(code.has_value()) << "the second start did not end";
  second.pid = -1;
  EXPECT_EQ(*code, 0);
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == window; }, 10s))
      << "active " << ActiveWindow() << ", the first program's window " << window;
  EXPECT_EQ(Files(folder), before) << "the second start wrote in the folder";
  EXPECT_EQ(Ended(first.pid, 0ms), std::nullopt) << "the first program ended";

  // Killed, the first leaves the folder free: the next start shows its
  // window.
  ::kill(first.pid, SIGKILL);
  ::waitpid(first.pid, nullptr, 0);
  first.pid = -1;
  Running third{Spawn(program)};
  ASSERT_GT(third.pid, 0);
  EXPECT_FALSE(MainWindowOf(third.pid).empty())
      << "a start after a killed program showed no window";
  EXPECT_EQ(Ended(third.pid, 0ms), std::nullopt);
}

// Started at the same moment, one program holds the folder while it is
// still being made; the other finds it there and ends without a notice
// (a notice waits for the learner, so that start would not end).
TEST_F(SecondStart, TwoStartsAtOnceEndAsOneProgram) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Running a{Spawn(program)};
    Running b{Spawn(program)};
    ASSERT_GT(a.pid, 0);
    ASSERT_GT(b.pid, 0);
    std::optional<int> code;
    Running* ended = nullptr;
    WaitFor(
        [&] {
          for (Running* r : {&a, &b}) {
            int status = 0;
            if (::waitpid(r->pid, &status, WNOHANG) == r->pid) {
              code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
              ended = r;
              return true;
            }
          }
          return false;
        },
        20s);
    ASSERT_NE(ended, nullptr) << "neither start ended";
    ended->pid = -1;
    EXPECT_EQ(*code, 0);
    Running& holder = ended == &a ? b : a;
    EXPECT_FALSE(MainWindowOf(holder.pid).empty())
        << "the program that holds the folder shows no window";
  }
}

}  // namespace
