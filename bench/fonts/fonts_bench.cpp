// The full-text font commands on the 200-sentence lesson with 3,000 items:
// the English choice of "全文模式字体设置" with the lesson rebuilt after it,
// and one font step of the full text with its relayout. Each should stay
// under a frame (16 ms) of model work; with the desktop host the repaint
// after either is measured as well.

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/main_form.h"
#include "fonts/fonts.h"
#include "platform/dialogs/fake_dialogs.h"
#include "test_support/bench_lesson.h"
#ifdef ES_BENCH_HOST
#include "test_support/host_bench_world.h"
#endif

namespace {

// The choice alternates between two sizes, so every run changes the fonts.
template <class World>
void EnglishChoice(World& world, platform::FakeDialogs& dialogs, int run) {
  platform::FontChoice c;
  c.font = ui::Font{"Georgia", run % 2 == 0 ? 16.0 : 14.25};
  dialogs.AnswerFont(c);
  fonts::AllFontSize_Click(world.app, *world.form, 0);
}

// A step up, then on the next run a step down.
template <class World>
void Step(World& world, int run) {
  if (run % 2 == 0)
    fonts::AllSetFontBig(world.app, *world.form);
  else
    fonts::AllSetFontSmall(world.app, *world.form);
}

#ifndef ES_BENCH_HOST
struct World : test_support::BenchWorld {
  platform::FakeDialogs dialogs;
  World() { app.dialogs = &dialogs; }
};

void BM_FullTextEnglishChoiceWithRebuild(benchmark::State& state) {
  World world;
  int run = 0;
  for (auto _ : state) EnglishChoice(world, world.dialogs, run++);
}
BENCHMARK(BM_FullTextEnglishChoiceWithRebuild)->Unit(benchmark::kMillisecond);

void BM_FullTextFontStep(benchmark::State& state) {
  World world;
  int run = 0;
  for (auto _ : state) Step(world, run++);
}
BENCHMARK(BM_FullTextFontStep)->Unit(benchmark::kMillisecond);
#else
struct HostWorld : test_support::HostBenchWorld {
  platform::FakeDialogs dialogs;
  HostWorld() : HostBenchWorld([](app::App&) {}) {
    app.dialogs = &dialogs;
    form->TabImage[1].Click();
    Repaint();
  }
};

void BM_FullTextEnglishChoiceWithHostRepaint(benchmark::State& state) {
  qthost::SharedApplication("fonts_host_bench");
  HostWorld world;
  int run = 0;
  for (auto _ : state) {
    EnglishChoice(world, world.dialogs, run++);
    world.Repaint();
  }
}
BENCHMARK(BM_FullTextEnglishChoiceWithHostRepaint)->Unit(benchmark::kMillisecond);

void BM_FullTextFontStepWithHostRepaint(benchmark::State& state) {
  qthost::SharedApplication("fonts_host_bench");
  HostWorld world;
  int run = 0;
  for (auto _ : state) {
    Step(world, run++);
    world.Repaint();
  }
}
BENCHMARK(BM_FullTextFontStepWithHostRepaint)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
