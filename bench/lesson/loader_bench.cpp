// Loading a 200-sentence lesson with 3,000 word tokens on the model: the
// first load creates the elements, the second reuses them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

// Sentences share their separators: the text opens with "*" and each sentence adds only its
// closing "*". All 200 are identical.
std::string BenchLesson() {
  // 200 sentences of 15 items: 8 words and 7 blanks or marks.
  std::string text = "*";
  for (int i = 0; i < 200; ++i) {
    std::string tokens = "^";
    // Even j adds a word and odd j a blank, each with its own closing "^", so a sentence starts
    // "^word0$word$$100/200/300/150$$$^ ^word2$". Only word4 carries the "◆".
    for (int j = 0; j < 15; ++j)
      tokens += (j % 2 == 0) ? "word" + std::to_string(j) + "$word$" + (j == 4 ? "◆" : "") +
                                   "$100/200/300/150$$$^"
                             : std::string(" ^");
    text += tokens + "#这是一个句子#1#2#############*";
  }
  return text;
}

// Members are built from top to bottom: desktop needs metrics and pictures, app needs folder and
// clock. The form is declared last, so it is destroyed before them.
struct World {
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;
  World() {
    std::filesystem::create_directories(folder.path() / "Book" / "bench");
    common::SaveTextDocument(folder.path() / "Book" / "bench" / "1.dat", BenchLesson());
    std::filesystem::create_directories(folder.path() / "Sound" / "bench");
    common::SaveTextDocument(folder.path() / "Sound" / "bench" / "1.mp3", "x");
    form = std::make_unique<app::MainForm>(desktop);
    app.BindMainForm(*form);
    // Book and index must match the folder "bench" and the file 1.dat saved above.
    app.state.lesson.CurrentBook = "bench";
    app.state.lesson.LessonIndex = 1;
  }
};

void BM_FirstLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // A new world in each pass keeps every timed LoadData a first load; building and freeing it
    // stay untimed.
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    world->app.lesson.LoadData();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond);

void BM_Reload(benchmark::State& state) {
  World world;
  world.app.lesson.LoadData();
  for (auto _ : state) world.app.lesson.LoadData();
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

}  // namespace
