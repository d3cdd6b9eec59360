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
#include "test_support/bench_lesson.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace {

using World = test_support::BenchWorld;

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
