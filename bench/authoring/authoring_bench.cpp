// The batch shift of the sentence-time panel ("修改") on the bench lesson
// of 200 sentences from sentence 1: every record from the current sentence
// on changed, the views refreshed once for the last one, the lesson saved
// once (budget 16 ms of model work, the save excluded), and the atomic save
// alone beside it.

#include <benchmark/benchmark.h>

#include "app/main_form.h"
#include "authoring/authoring.h"
#include "test_support/bench_lesson.h"

namespace {

void BM_BatchShiftOf200SentencesFromTheFirst(benchmark::State& state) {
  test_support::BenchWorld w;
  for (auto _ : state) {
    w.app.state.sentence.f = 1;
    w.form->Text1[7].SetText("+0.5");
    w.app.authoring.BatchShift();
  }
}
BENCHMARK(BM_BatchShiftOf200SentencesFromTheFirst)->Unit(benchmark::kMillisecond);

void BM_AtomicSaveOf200SentencesBesideTheShift(benchmark::State& state) {
  test_support::BenchWorld w;
  for (auto _ : state) benchmark::DoNotOptimize(w.app.lesson.SaveData());
}
BENCHMARK(BM_AtomicSaveOf200SentencesBesideTheShift)->Unit(benchmark::kMillisecond);

}  // namespace
