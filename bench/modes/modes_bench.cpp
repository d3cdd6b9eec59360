// A tab click and a PageDown to the next sentence on a 200-sentence lesson
// with 3,000 word tokens, on the model with a fake player. Each should stay
// well under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/media/fake_media_player.h"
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
    text += tokens + "#这是一个句子#" + std::to_string(i) + "#" + std::to_string(i + 1) + "#############*";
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
    app.state.lesson.CurrentBook = "bench";
    app.state.lesson.LessonIndex = 1;
    app.lesson.LoadData();
    form->Show();
  }
};

void BM_TabClick(benchmark::State& state) {
  World world;
  int tab = 0;
  const int tabs[] = {1, 2, 3, 4};
  for (auto _ : state) world.form->TabImage[tabs[tab++ % 4]].Click();
}
BENCHMARK(BM_TabClick)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
  World world;
  world.form->TabImage[2].Click();
  for (auto _ : state) {
    int key = 34;
    world.form->RaiseKeyDown(key, 0);
    key = 34;
    world.form->RaiseKeyUp(key, 0);
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

}  // namespace
