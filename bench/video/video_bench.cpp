// One advance of continuous playback in the video mode: the follower's tick
// that finds the player past the current sentence's end and makes the next
// sentence current in every view, on a 200-sentence lesson with 3,000 word
// tokens, on the model with a fake player. It should stay well under a
// frame (16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/media/fake_media_player.h"
#include "test_support/bench_lesson.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

constexpr const char* kCourse = "实用英语情景会话";

using test_support::BenchLesson;

struct World {
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player{clock};
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;
  World() {
    const auto book = folder.path() / "Book" / kCourse;
    std::filesystem::create_directories(book);
    common::SaveTextDocument(book / "1.dat", BenchLesson());
    std::filesystem::create_directories(folder.path() / "Sound" / kCourse);
    common::SaveTextDocument(folder.path() / "Sound" / kCourse / "1.wmv", "x");
    form = std::make_unique<app::MainForm>(desktop);
    app.desktop = &desktop;
    app.playback.LessonPlayer = &player;
    app.video.MediaComponent = [this] { return &player; };
    app.BindMainForm(*form);
    player.AddMedia(app.lesson.MediaPathFor(kCourse, 1), 201, true);
    app.state.mode.ModeIndex = 5;
    app.state.lesson.CurrentBook = kCourse;
    app.state.lesson.LessonIndex = 1;
    app.lesson.LoadData();
    clock.Advance(1);
    form->Show();
    app.video.VideoPauseCommand_Click();
  }
};

void BM_VideoAdvance(benchmark::State& state) {
  World world;
  auto& s = world.app.state.sentence;
  for (auto _ : state) {
    state.PauseTiming();
    if (s.f >= 200) {
      s.f = 1;
      world.app.sentence.GoToSentence();
    }
    world.player.SetPosition(s.S2 + 0.005);
    state.ResumeTiming();
    world.app.video.VideoTimer_Timer();
  }
}
BENCHMARK(BM_VideoAdvance)->Unit(benchmark::kMillisecond);

}  // namespace
