// The real program started twice on one program folder under the test
// environment's X display and window manager: the second start ends and the
// first one's window comes to the front; a first program that is killed
// leaves nothing behind that keeps the next start out; two starts at once
// (an icon double-clicked twice) end as one program; a program closed with
// its courseware window open ends, and the next start shows its window.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "common/textdoc.h"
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

// A shown window of a process by its title.
std::string WindowNamed(pid_t pid, const std::string& title, std::chrono::milliseconds limit) {
  std::string id;
  WaitFor(
      [&] {
        id = Output("xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^" +
                    title + "$' 2>/dev/null | head -n 1");
        return !id.empty();
      },
      limit);
  return id;
}

// A window's place and size on the screen, in pixels: x, y, width, height.
std::vector<int> GeometryOf(const std::string& window) {
  std::vector<int> g;
  const std::string out =
      Output("xdotool getwindowgeometry --shell " + window + " 2>/dev/null | tr '\\n' ' '");
  for (const char* key : {"X=", "Y=", "WIDTH=", "HEIGHT="}) {
    const std::size_t at = out.find(key);
    if (at == std::string::npos) return {};
    g.push_back(std::atoi(out.c_str() + at + std::strlen(key)));
  }
  return g;
}

// What the screen shows now.
QImage Screen() {
  QByteArray png;
  if (FILE* p = ::popen("import -window root png:- 2>/dev/null", "r")) {
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) png.append(buf, static_cast<int>(n));
    ::pclose(p);
  }
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

// The centre of the first place on the screen that shows `picture` (its
// opaque pixels exactly); nothing when none does.
std::optional<std::pair<int, int>> Find(const QImage& screen, const QImage& picture) {
  const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
  if (screen.isNull() || pic.isNull()) return std::nullopt;
  for (int y = 0; y + pic.height() <= screen.height(); ++y) {
    for (int x = 0; x + pic.width() <= screen.width(); ++x) {
      bool same = true;
      for (int py = 0; same && py < pic.height(); ++py) {
        for (int px = 0; px < pic.width(); ++px) {
          const QRgb want = pic.pixel(px, py);
          if (qAlpha(want) < 255) continue;
          if ((screen.pixel(x + px, y + py) & 0xffffff) != (want & 0xffffff)) {
            same = false;
            break;
          }
        }
      }
      if (same) return std::make_pair(x + pic.width() / 2, y + pic.height() / 2);
    }
  }
  return std::nullopt;
}

void ClickOnScreen(int x, int y) {
  Output("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
         " click 1 2>/dev/null");
}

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

// A program closed while its courseware window (动画课件) is open ends, by
// the main window's ×, by Alt+F4 on the main window and by SIGTERM: no
// process is left without a main window, holding the folder and turning
// every later start away; the next start shows its main window.
TEST_F(SecondStart, AProgramClosedWithItsCoursewareOpenEndsAndTheNextStartShowsItsWindow) {
  if (Output("command -v import").empty()) GTEST_SKIP() << "needs ImageMagick's import";
  // The learner was in 课文点读 (mode 13, item 3 of the settings).
  const fs::path settings = folder / "SETTING" / "SetFile.dat";
  std::string line;
  ASSERT_TRUE(common::LoadTextDocument(settings, line));
  const std::size_t second = line.find('/', line.find('/') + 1);
  ASSERT_NE(second, std::string::npos);
  line.replace(second + 1, line.find('/', second + 1) - second - 1, "13");
  ASSERT_TRUE(common::SaveTextDocument(settings, line));

  const char* ways[] = {"the main window's ×", "Alt+F4 on the main window", "SIGTERM"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    Running first{Spawn(program)};
    ASSERT_GT(first.pid, 0);
    ASSERT_FALSE(MainWindowOf(first.pid).empty()) << "the program showed no main window";
    // The courseware icon beside "Welcome to our school!" on the page, in
    // the picture of the page zoom in use.
    std::optional<std::pair<int, int>> icon;
    WaitFor(
        [&] {
          const QImage screen = Screen();
          for (const char* name : {"ico1.gif", "ico2.gif", "ico3.gif"}) {
            icon = Find(screen, QImage(QString::fromStdString((folder / "Bitmap" / name).string())));
            if (icon) return true;
          }
          return false;
        },
        20s);
    ASSERT_TRUE(icon.has_value()) << "no courseware icon on the screen";
    ClickOnScreen(icon->first, icon->second);
    ASSERT_FALSE(WindowNamed(first.pid, "动画课件", 20s).empty()) << "the courseware did not open";
    // The main window as it is now (a busy start may show it more than once).
    const std::string window = MainWindowOf(first.pid);
    ASSERT_FALSE(window.empty()) << "the main window went away";

    if (std::string(way) == "SIGTERM") {
      ::kill(first.pid, SIGTERM);
    } else if (std::string(way) == "Alt+F4 on the main window") {
      Output("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
    } else {
      // The × the main window draws in its own title bar.
      std::vector<int> g;
      WaitFor([&] { return (g = GeometryOf(window)).size() == 4u; }, 10s);
      ASSERT_EQ(g.size(), 4u);
      ClickOnScreen(g[0] + g[2] - 19, g[1] + 15);
    }
    const std::optional<int> code = Ended(first.pid, 20s);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    first.pid = -1;
    EXPECT_EQ(*code, 0);

    Running next{Spawn(program)};
    ASSERT_GT(next.pid, 0);
    EXPECT_FALSE(MainWindowOf(next.pid).empty()) << "the next start showed no window";
    ::kill(next.pid, SIGTERM);
    EXPECT_TRUE(Ended(next.pid, 20s).has_value());
    next.pid = -1;
  }
}

}  // namespace
