// The tokenizer on the full dictionary: a sentence of 40 words (budget
// 2 ms). An edit of the sentence-edit window confirmed in the bench lesson
// of 200 sentences: the whole confirm (record, atomic save, reload), and
// the atomic save alone beside it (budget 16 ms of model work, the save
// excluded).

#include <benchmark/benchmark.h>

#include <string>

#include "editors/editors.h"
#include "editors/tokenizer.h"
#include "lookup/dictionary.h"
#include "test_support/bench_lesson.h"

namespace {

lookup::Dictionary& Full() {
  static lookup::Dictionary* d = [] {
    auto* made = new lookup::Dictionary;
    made->BeginLoad(ES_BIG_DICTIONARY);
    made->Find("a");
    return made;
  }();
  return *d;
}

const std::string& FortyWords() {
  static const std::string s = [] {
    const char* words[] = {"She",    "looked", "at",      "the", "maps",    "and",    "was",
                           "taking", "bigger", "studies", "of",  "running", "rivers", "while"};
    std::string out;
    for (int i = 0; i < 40; ++i) {
      if (i) out += i % 9 == 0 ? ", " : " ";
      out += words[i % 14];
    }
    return out + ".";
  }();
  return s;
}

void BM_MarkUpFortyWordsOnTheFullDictionary(benchmark::State& state) {
  lookup::Dictionary& d = Full();
  if (d.EntryCount() < 1000) {
    state.SkipWithError("the full dictionary did not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(editors::MarkUpSentence(d, FortyWords()));
}
BENCHMARK(BM_MarkUpFortyWordsOnTheFullDictionary)->Unit(benchmark::kMicrosecond);

struct World : test_support::BenchWorld {
  World() {
    app.state.sentence.f = 100;
    app.sentence.GoToSentence();
    app.editors.ShowForm6();
  }
};

void BM_EditConfirmedIn200Sentences(benchmark::State& state) {
  World w;
  editors::Form6& f6 = w.app.editors.form6();
  int n = 0;
  // Every other edit adds two words, so that each reload moves the word
  // elements of every later sentence, as a learner's edit does.
  for (auto _ : state) {
    f6.Text2.SetText("Edited words number " + std::to_string(n) + (n % 2 ? " and more" : ""));
    ++n;
    f6.Command1.Click();
  }
}
BENCHMARK(BM_EditConfirmedIn200Sentences)->Unit(benchmark::kMillisecond);

void BM_AtomicSaveOf200Sentences(benchmark::State& state) {
  World w;
  for (auto _ : state) benchmark::DoNotOptimize(w.app.lesson.SaveData());
}
BENCHMARK(BM_AtomicSaveOf200Sentences)->Unit(benchmark::kMillisecond);

}  // namespace
