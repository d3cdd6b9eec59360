// A background theme chosen in its menu on the 200-sentence lesson with
// 3,000 word tokens: the views take the colours, dml spreads the text-area
// colour and the lesson is drawn again. On the model with a fake player;
// each choice should stay under a frame (16 ms).

#include <benchmark/benchmark.h>

#include "menus/colours.h"
#include "test_support/bench_lesson.h"

namespace {

void BM_ThemeChoice(benchmark::State& state) {
  test_support::BenchWorld world;
  int i = 0;
  for (auto _ : state) menus::BackColorSet_Click(world.app, *world.form, i++ % 3);
}
BENCHMARK(BM_ThemeChoice)->Unit(benchmark::kMillisecond);

}  // namespace
