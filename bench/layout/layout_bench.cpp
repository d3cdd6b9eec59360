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
#include "test_support/bench_lesson.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

// The window system comes first, so the lesson loads with the window placed
// on its screen.
struct Screen {
  platform::FakeWindowSystem screen;
};

struct World : Screen, test_support::BenchWorld {
  World() : test_support::BenchWorld([this](app::App& a) { a.layout.windows = &screen; }) {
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
