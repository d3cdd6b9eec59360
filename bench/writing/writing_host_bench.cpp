// The desktop host (offscreen) painting the writing exercises on the
// 200-sentence bench lesson: a sentence change in each of the four writing
// modes and the repaint of the main window together should stay under a
// frame (16 ms). The long sentence of 60 tokens alternates with a short one,
// so every step lays its panel out anew.

#include <benchmark/benchmark.h>


#include "modes/modes.h"
#include "sentence/sentence.h"
#include "test_support/host_bench_world.h"

namespace {

constexpr int kLong = 100;

struct World : test_support::HostBenchWorld {
  explicit World(int mode) : HostBenchWorld([](app::App&) {}) {
    MakeLongSentence(kLong);
    app.state.mode.ModeIndex = mode;
    app.state.sentence.f = kLong;
    app.modes.ModeSelect();
    app.sentence.GoToSentence();
    Repaint();
  }
};

// The argument is the mode: 4 word dictation, 7 sentence dictation, 9 word
// fill-in, 11 free spelling.
void BM_HostWritingSentenceChangeRepaint(benchmark::State& state) {
  qthost::SharedApplication("writing_host_bench");
  World world(static_cast<int>(state.range(0)));
  long f = kLong;
  for (auto _ : state) {
    world.GoToSentenceAndRepaint(f);
    f = f == kLong ? kLong + 1 : kLong;
  }
}
BENCHMARK(BM_HostWritingSentenceChangeRepaint)
    ->Arg(4)
    ->Arg(7)
    ->Arg(9)
    ->Arg(11)
    ->Unit(benchmark::kMillisecond);

}  // namespace
