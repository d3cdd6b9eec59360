// The results panel, the statistics page and the clears on a 200-sentence
// lesson whose course lists 100 lessons; each should stay under a frame
// (16 ms), a course clear of 50 such lessons under a second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/media/fake_media_player.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

namespace fs = std::filesystem;

// The lesson text is generated here, written to a temporary course folder and loaded through the
// app's own LoadData, so the benchmarks work on real files with fake media, dialogs and text
// metrics. Each benchmark builds one world before its loop and calls a single operation on it
// repeatedly. Changes made by one pass, such as a clear, are therefore still there for the next.
std::string BenchLesson() {
  std::string text = "*";
  for (int i = 0; i < 200; ++i) {
    std::string tokens = "^";
    // Even positions hold words and odd ones bare separators: 8 and 7 per sentence, 15 tokens in
    // all, which makes 3,000 over the 200 sentences.
    for (int j = 0; j < 15; ++j)
      tokens += (j % 2 == 0) ? "word" + std::to_string(j) + "$word$$$$$^" : std::string(" ^");
    // Sentences with an odd index carry a "1" in the field after the two times, so 100 of the 200
    // have it set.
    text += tokens + "#这是一个句子#" + std::to_string(i) + "#" + std::to_string(i + 1) + "#" +
            (i % 2 ? "1" : "") + "############*";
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
  platform::FakeDialogs dialogs;
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;
  // Writes the given number of identical lesson files, numbered from 1, but loads only the first.
  // The results list names 100 lessons whatever that number is.
  explicit World(int lessons = 1) {
    fs::create_directories(folder.path() / "Book" / "bench");
    for (int n = 1; n <= lessons; ++n)
      common::SaveTextDocument(folder.path() / "Book" / "bench" / (std::to_string(n) + ".dat"),
                               BenchLesson());
    fs::create_directories(folder.path() / "SETTING" / "Results");
    std::string results = "^";
    // Numbers divisible by three get the filled star: 33 of the 100 entries, against 67 with the
    // hollow one.
    for (int n = 1; n <= 100; ++n) results += (n % 3 ? "☆第" : "★第") + std::to_string(n) + "课^";
    common::SaveTextDocument(folder.path() / "SETTING" / "Results" / "bench.dat", results);
    form = std::make_unique<app::MainForm>(desktop);
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.playback.LessonPlayer = &player;
    // The form is bound and the course and lesson number are set before LoadData, which takes no
    // arguments and so depends on that state.
    app.BindMainForm(*form);
    app.state.lesson.CurrentBook = "bench";
    app.state.lesson.LessonIndex = 1;
    app.lesson.LoadData();
    form->Show();
  }
};

void BM_ShowResults(benchmark::State& state) {
  World world;
  for (auto _ : state) world.app.results.ShowResults();
}
BENCHMARK(BM_ShowResults)->Unit(benchmark::kMillisecond);

void BM_OpenStatisticsPage(benchmark::State& state) {
  World world;
  world.app.state.stats.StudyDate = 3;
  for (auto _ : state) world.app.statisticsPage.Open();
}
BENCHMARK(BM_OpenStatisticsPage)->Unit(benchmark::kMillisecond);

void BM_LessonClear(benchmark::State& state) {
  World world;
  for (auto _ : state) world.app.results.LessonClear();
}
BENCHMARK(BM_LessonClear)->Unit(benchmark::kMillisecond);

void BM_CourseClear(benchmark::State& state) {
  // Fifty lesson files exist on disk, so the clear has fifty lessons to go through while the list
  // still names a hundred.
  World world(50);
  for (auto _ : state) world.app.results.CourseClear();
}
BENCHMARK(BM_CourseClear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
