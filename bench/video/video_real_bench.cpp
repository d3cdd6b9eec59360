// Continuous playback of the video mode on the real media player: the
// bundled video lesson plays through, the program's timers run on the wall
// clock, and each time the views make the next sentence current the
// player's position is read. How far the player is past the end of the
// sentence it left when the views have changed (median and maximum, ms) is
// the delay a learner sees between the picture and the subtitles; it should
// stay within 20 ms (median under 10 ms).

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/media/gst_media_player.h"
#include "platform_sound/test_media.h"
#include "platform_sound/wall_scheduler.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCourse = "实用英语情景会话";

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The bundled video course and dictionary in a folder of their own, the
// main window on the model's desktop, the real player as the lesson player.
struct World {
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  testmedia::WallScheduler scheduler;
  platform::GstMediaPlayer player;
  std::unique_ptr<app::App> app;
  std::unique_ptr<app::MainForm> form;

  bool Copy() {
    const fs::path bundled = ES_PROGRAM_DIR;
    std::error_code ec;
    for (const fs::path& sub :
         {fs::path("Book") / kCourse, fs::path("Sound") / kCourse, fs::path("SETTING")}) {
      fs::create_directories((folder.path() / sub).parent_path(), ec);
      fs::copy(bundled / sub, folder.path() / sub, fs::copy_options::recursive, ec);
      if (ec) return false;
    }
    return fs::exists(folder.path() / "Sound" / kCourse / "1.wmv");
  }

  void Start() {
    testmedia::DriveScheduler(&scheduler);
    app = std::make_unique<app::App>(folder.path(), scheduler);
    form = std::make_unique<app::MainForm>(desktop);
    app->desktop = &desktop;
    app->playback.LessonPlayer = &player;
    app->video.MediaComponent = [this] { return &player; };
    app->BindMainForm(*form);
    auto& st = app->state;
    st.mode.ModeIndex = 5;
    st.lesson.CurrentBook = kCourse;
    st.lesson.LessonIndex = 1;
    // Both subtitle lines on, as the first-start settings have them.
    st.reading.VideoEnglishCheck = 1;
    st.reading.VideoChineseCheck = 1;
    // In the video mode the load starts continuous playback itself.
    app->lesson.LoadData();
    form->Show();
  }

  ~World() {
    player.Stop();
    testmedia::DriveScheduler(nullptr);
  }
};

void BM_RealVideoSentenceChangeAfterItsEnd(benchmark::State& state) {
  testmedia::EnsureQtApp();
  std::string why;
  if (!platform::GstMediaAvailable(&why)) {
    state.SkipWithError(("no media here: " + why).c_str());
    return;
  }
  World world;
  if (!world.Copy()) {
    state.SkipWithError("no bundled video lesson");
    return;
  }
  world.Start();
  const app::State& st = world.app->state;
  std::vector<double> late;
  for (auto _ : state) {
    // The lesson plays through once; every sentence change is one sample.
    QElapsedTimer clock;
    clock.start();
    long f = st.sentence.f;
    double end = st.sentence.S2;
    const long count = st.lesson.AllSenCount;
    while (f < count && clock.elapsed() < 60000) {
      testmedia::Pump(1);
      if (st.sentence.f == f) continue;
      if (st.sentence.f == f + 1) late.push_back((world.player.Position() - end) * 1000.0);
      f = st.sentence.f;
      end = st.sentence.S2;
    }
  }
  if (late.empty()) {
    state.SkipWithError("the views never followed the player");
    return;
  }
  state.counters["sentences"] = static_cast<double>(late.size());
  state.counters["late_median_ms"] = Median(late);
  state.counters["late_max_ms"] = *std::max_element(late.begin(), late.end());
}
BENCHMARK(BM_RealVideoSentenceChangeAfterItsEnd)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
