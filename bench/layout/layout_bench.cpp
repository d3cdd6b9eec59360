// One relayout of the whole window (WinMax) and one step of a grip drag on a
// 200-sentence lesson with 3,000 word tokens, on the model with a fake
// player. The relayout should stay under a frame (16 ms), the grip step under
// 1 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/media/fake_media_player.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

std::string BenchLesson() {
  // 200 sentences of 15 items: 8 words and 7 blanks.
  std::string text = "*";
  for (int i = 0; i < 200; ++i) {
    std::string tokens = "^";
    for (int j = 0; j < 15; ++j)
      tokens += (j % 2 == 0) ? "word" + std::to_string(j) + "$word$$$$$^" : std::string(" ^");
    text += tokens + "#这是一个句子#" + std::to_string(i) + "#" + std::to_string(i + 1) +
            "#############*";
  }
  return text;
}

struct World {
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player{clock};
  platform::FakeWindowSystem screen;
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;
  World() {
    std::filesystem::create_directories(folder.path() / "Book" / "bench");
    common::SaveTextDocument(folder.path() / "Book" / "bench" / "1.dat", BenchLesson());
    std::filesystem::create_directories(folder.path() / "Sound" / "bench");
    common::SaveTextDocument(folder.path() / "Sound" / "bench" / "1.mp3", "x");
    form = std::make_unique<app::MainForm>(desktop);
    app.desktop = &desktop;
    app.playback.LessonPlayer = &player;
    app.BindMainForm(*form);
    app.layout.windows = &screen;
    app.state.lesson.CurrentBook = "bench";
    app.state.lesson.LessonIndex = 1;
    app.lesson.LoadData();
    form->Show();
    auto& tm = app.state.slots.TM;
    tm[19] = "1000", tm[20] = "1000", tm[21] = "17220", tm[22] = "12095";
    app.layout.NormalCommand_Click();
  }
};

void BM_WinMax(benchmark::State& state) {
  World world;
  world.form->TabImage[1].Click();  // the full text, the longest layout
  for (auto _ : state) world.app.layout.WinMax();
}
BENCHMARK(BM_WinMax)->Unit(benchmark::kMillisecond);

void BM_GripDragStep(benchmark::State& state) {
  World world;
  ui::Image& grip = world.form->Image9[1];
  int step = 0;
  for (auto _ : state) {
    // Out and back, so the window keeps its size over the run.
    const double dx = (step++ % 2 == 0) ? 15 : -15;
    grip.RaiseMouseMove(ui::kLeftButton, 0, dx, dx);
  }
}
BENCHMARK(BM_GripDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
