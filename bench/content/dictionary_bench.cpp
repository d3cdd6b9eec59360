// Start-up reads the whole dictionary text through the text-document reader.

#include <benchmark/benchmark.h>

#include <string>

#include "common/textdoc.h"

namespace {

// Times whole-file loads of two dictionaries through one shared loop, which reuses a single string
// and stops at the first failed read. The byte rate comes from the decoded text, not the file's
// size.
void Load(benchmark::State& state, const std::string& file) {
  std::string text;
  for (auto _ : state) {
    if (!common::LoadTextDocument(file, text)) {
      state.SkipWithError("cannot read the dictionary");
      return;
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void BM_LoadBundledDictionary(benchmark::State& state) {
  Load(state, ES_PROGRAM_DIR "/SETTING/lib.dll");
}
void BM_LoadFullDictionary(benchmark::State& state) { Load(state, ES_BIG_DICTIONARY); }

BENCHMARK(BM_LoadBundledDictionary)->Unit(benchmark::kMillisecond);
// One iteration makes this a single load into an empty string, not an average.
BENCHMARK(BM_LoadFullDictionary)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
