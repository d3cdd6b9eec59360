// The desktop host (offscreen) painting the main window after a sentence
// change on the 200-sentence bench lesson: the model's change and the
// repaint together should stay under a frame (16 ms).

#include <benchmark/benchmark.h>

#include "sentence/sentence.h"
#include "test_support/host_bench_world.h"

namespace {

// Sentence study on the bench lesson, drawn once.
struct World : test_support::HostBenchWorld {
  World() : HostBenchWorld([](app::App&) {}) {
    app.state.mode.ModeIndex = 2;
    form->SenModePicture.SetVisible(true);
    Repaint();
  }
};

void BM_HostSentenceChangeRepaint(benchmark::State& state) {
  qthost::SharedApplication("sentence_host_bench");
  World world;
  long f = 1;
  for (auto _ : state) {
    world.GoToSentenceAndRepaint(f);
    f = f % 200 + 1;
  }
}
BENCHMARK(BM_HostSentenceChangeRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
