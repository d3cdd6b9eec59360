// The page view on the 200-sentence lesson with 3,000 word tokens, on the
// model with a fake player: a click on a word region, one zoom step (the
// reload, the window fitted, the relayout, the settings saved), and the
// running-text layout of a picture-text course. Each should stay under a
// frame (16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "test_support/bench_lesson.h"

namespace {

struct World : test_support::BenchWorld {
  World() {
    app.state.reading.AllReadCount = 1;
    app.state.mode.ModeIndex = 13;
    for (const char* file : {".85.jpg", "1.jpg", "1.15.jpg", "1.3.jpg"}) {
      const auto path = folder.path() / "Picture" / "1" / file;
      std::filesystem::create_directories(path.parent_path());
      common::WriteFileAtomic(path, "x");
    }
    std::filesystem::create_directories(folder.path() / "SETTING");
  }
};

void BM_RegionClick(benchmark::State& state) {
  World world;
  int k = 1;
  for (auto _ : state) {
    k = (k + 16) % 2990 + 1;
    // The handlers themselves: the page panel is not shown in this world.
    world.app.reading.PictureClickLabel_MouseDown(k, ui::kLeftButton, 0, 0, 0);
    world.app.reading.PictureClickLabel_MouseUp(k, ui::kLeftButton, 0, 0, 0);
  }
}
BENCHMARK(BM_RegionClick)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
  World world;
  bool in = true;
  for (auto _ : state) {
    if (in)
      world.app.layout.PageZoomIn();
    else
      world.app.layout.PageZoomOut();
    in = !in;
  }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_ShowTextMode(benchmark::State& state) {
  World world;
  world.app.state.lesson.CurrentBook = "新东方背诵美文30篇";
  for (auto _ : state) world.app.reading.ShowTextMode();
}
BENCHMARK(BM_ShowTextMode)->Unit(benchmark::kMillisecond);

}  // namespace
