// Word ordering and listen and pick on a 200-sentence lesson of 3,000 word
// tokens, one of its sentences 60 tokens long (30 words), on fakes: the
// score panel over the whole lesson, a sentence change in word ordering
// with its tiles, the completing tile with the lesson saved, and a pointer
// move over the listen-and-pick words. The score panel and the pointer
// move should stay under 1 ms, the sentence change and the completing
// tile under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "test_support/bench_lesson.h"

namespace {

constexpr int kLong = 100;  // the sentence of 60 tokens

struct World : test_support::BenchWorld {
  explicit World(int mode) {
    std::string tokens = "^";
    for (int j = 0; j < 60; ++j)
      tokens += (j % 2 == 0) ? "longword" + std::to_string(j) + "$longword$$$$$^" : " ^";
    form->BasicLabel[kLong].SetCaption(tokens + "#一个很长的句子#99#100#############");
    app.state.mode.ModeIndex = mode;
    app.state.reading.OrderRightRes = 80;
    app.state.sentence.f = kLong;
    app.sentence.GoToSentence();
  }
};

void BM_OrderResOver200Sentences(benchmark::State& state) {
  World world(10);
  for (auto _ : state) world.app.ordering.OrderRes();
}
BENCHMARK(BM_OrderResOver200Sentences)->Unit(benchmark::kMicrosecond);

void BM_GoToSentenceWithTilesOf60Tokens(benchmark::State& state) {
  World world(10);
  for (auto _ : state) world.app.sentence.GoToSentence();
}
BENCHMARK(BM_GoToSentenceWithTilesOf60Tokens)->Unit(benchmark::kMillisecond);

void BM_CompletingTileWithSave(benchmark::State& state) {
  World world(10);
  auto& app = world.app;
  auto& F = *world.form;
  auto tile_with = [&](const std::string& text) {
    for (int k = 1; k <= app.state.sentence.SenLetterWordCount; ++k)
      if (F.ShowClickLabel[k].Visible() && F.ShowClickLabel[k].Caption() == text) return k;
    return 0;
  };
  for (auto _ : state) {
    state.PauseTiming();
    app.ordering.RestOrder();
    for (int j = 0; j < 56; j += 2) {
      const int k = tile_with("longword" + std::to_string(j));
      app.ordering.ShowClickLabel_MouseDown(k);
      app.ordering.ShowClickLabel_MouseUp(k, ui::kLeftButton, 0);
    }
    const int last = tile_with("longword58");
    state.ResumeTiming();
    app.ordering.ShowClickLabel_MouseDown(last);
    app.ordering.ShowClickLabel_MouseUp(last, ui::kLeftButton, 0);
  }
}
BENCHMARK(BM_CompletingTileWithSave)->Unit(benchmark::kMillisecond);

void BM_PointerMoveOverListenAndPickWords(benchmark::State& state) {
  World world(8);
  world.app.state.slots.TM[27] = "0";
  int i = 1;
  for (auto _ : state) {
    world.app.listenPick.ClickWordLabel_MouseMove(i);
    i = i >= 59 ? 1 : i + 2;
  }
}
BENCHMARK(BM_PointerMoveOverListenAndPickWords)->Unit(benchmark::kMicrosecond);

}  // namespace
