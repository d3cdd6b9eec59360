// Making a sentence current (GoToSentence) and re-wrapping its word rows
// (WrapSentenceWords) on a 200-sentence lesson of 3,000 word tokens, one of
// its sentences 60 tokens long, in the model on fakes. Each should stay
// under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "sentence/sentence.h"
#include "test_support/bench_lesson.h"

namespace {

constexpr int kLong = 100;  // the sentence of 60 tokens

struct World : test_support::BenchWorld {
  World() {
    std::string tokens = "^";
    for (int j = 0; j < 60; ++j)
      tokens += (j % 2 == 0) ? "longword" + std::to_string(j) + "$longword$$$$$^" : " ^";
    form->BasicLabel[kLong].SetCaption(tokens + "#一个很长的句子#99#100#############");
    app.state.mode.ModeIndex = 2;
  }
  void Go(long f) {
    app.state.sentence.f = f;
    app.sentence.GoToSentence();
  }
};

void BM_GoToSentence(benchmark::State& state) {
  World world;
  long f = 1;
  for (auto _ : state) {
    // Alternately the long sentence and one of the others.
    world.Go(f % 2 == 0 ? kLong : f);
    f = f % 200 + 1;
  }
}
BENCHMARK(BM_GoToSentence)->Unit(benchmark::kMillisecond);

void BM_WrapSentenceWords(benchmark::State& state) {
  World world;
  world.Go(kLong);
  auto& panels = *world.form;
  const ui::Twips wide = panels.SenModePicture.Width();
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    for (ui::PictureBox* p :
         {&panels.SenModePicture, &panels.VoiceModePicture, &panels.OrderModePicture})
      p->SetWidth(narrow ? wide / 2 : wide);
    world.app.sentence.WrapSentenceWords();
  }
}
BENCHMARK(BM_WrapSentenceWords)->Unit(benchmark::kMillisecond);

}  // namespace
