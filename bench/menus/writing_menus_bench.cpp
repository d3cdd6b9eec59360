// A dictation variant chosen in its menu, with the mode switch it runs, on
// the 200-sentence lesson with 3,000 word tokens, on the model with a fake
// player. Each choice should stay well under a frame (16 ms).

#include <benchmark/benchmark.h>

#include "menus/form2.h"
#include "menus/writing_menus.h"
#include "test_support/bench_lesson.h"

namespace {

void BM_VariantChoice(benchmark::State& state) {
  test_support::BenchWorld world;
  menus::WritingMenus writing(world.app);
  writing.Bind(*world.form, world.app.form2());
  world.form->TabImage[4].Click();
  int i = 0;
  const int variants[] = {0, 1, 2};
  for (auto _ : state) world.app.form2().Item("BackWriteModeSet", variants[i++ % 3]).RaiseClick();
}
BENCHMARK(BM_VariantChoice)->Unit(benchmark::kMillisecond);

}  // namespace
