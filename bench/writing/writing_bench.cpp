// The sentence dictation's and free spelling's model work on a 200-sentence
// lesson of 3,000 word tokens, one of its sentences 60 tokens long, on
// fakes: the Enter check, the relayout of the English line in mode 7, and
// a key typed in free spelling with its nested checks. The check and the
// key should stay under 1 ms, the relayout under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "test_support/bench_lesson.h"
#include "writing/free_spelling.h"
#include "writing/sentence_dictation.h"

namespace {

constexpr int kLong = 100;  // the sentence of 60 tokens

struct World : test_support::BenchWorld {
  explicit World(int mode) {
    std::string tokens = "^";
    for (int j = 0; j < 60; ++j)
      tokens += (j % 2 == 0) ? "longword" + std::to_string(j) + "$longword$$$$$^" : " ^";
    form->BasicLabel[kLong].SetCaption(tokens + "#一个很长的句子#99#100#############");
    app.state.mode.ModeIndex = mode;
    app.state.sentence.f = kLong;
    app.sentence.GoToSentence();
  }
};

void BM_EnterCheckOf60Words(benchmark::State& state) {
  World world(7);
  auto& F = *world.form;
  std::string typed;
  for (int j = 0; j < 60; j += 2) typed += "longword" + std::to_string(j) + " ";
  typed.back() = 'x';
  for (auto _ : state) {
    F.WriteText.SetText(typed);
    world.app.sentenceDictation.WriteText_KeyPress(13);
  }
}
BENCHMARK(BM_EnterCheckOf60Words)->Unit(benchmark::kMicrosecond);

void BM_LayoutSpellSentence(benchmark::State& state) {
  World world(7);
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    world.app.layout.WriteWrapWidth = narrow ? 3000 : 9000;
    world.app.sentenceDictation.LayoutSpellSentence();
  }
}
BENCHMARK(BM_LayoutSpellSentence)->Unit(benchmark::kMillisecond);

void BM_FreeSpellingKey(benchmark::State& state) {
  World world(11);
  auto& box = world.form->BackText;
  const std::string word = "longword58";
  std::size_t k = 0;
  for (auto _ : state) {
    if (k == word.size()) {
      box.SetText("");
      k = 0;
    }
    world.app.freeSpelling.BackText_KeyPress(word[k]);
    box.SetText(word.substr(0, ++k));
  }
}
BENCHMARK(BM_FreeSpellingKey)->Unit(benchmark::kMicrosecond);

}  // namespace
