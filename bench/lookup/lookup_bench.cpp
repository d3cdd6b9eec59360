// The dictionary's look-up on the full dictionary: one look-up, and the
// first one once the background read has ended; and the pop-up's whole
// look-up (labels, phrase rows, form strip, placement) on the program
// composed on fakes with the bundled dictionary, a hit, a miss (which adds
// the word and saves) and an entry edit; and a save of the full dictionary.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lookup/dictionary.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = {"the",        "Apple",      "looking", "bank",
                                                 "well-known", "look after", "STUDY",   "zorpish",
                                                 "a",          "quickly"};
  return words;
}

lookup::Dictionary& Full() {
  static lookup::Dictionary* d = [] {
    auto* made = new lookup::Dictionary;
    made->BeginLoad(ES_BIG_DICTIONARY);
    made->Find("a");
    return made;
  }();
  return *d;
}

void BM_FindInFullDictionary(benchmark::State& state) {
  lookup::Dictionary& d = Full();
  if (d.EntryCount() < 1000) {
    state.SkipWithError("the full dictionary did not load");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(d.Find(Words()[i++ % Words().size()]));
}
BENCHMARK(BM_FindInFullDictionary)->Unit(benchmark::kMicrosecond);

// The whole read of a dictionary file (the text document read, its pieces
// and index made) to the first look-up: the CPU time of the process, the
// reading thread's included.
void ReadAndIndex(benchmark::State& state, const char* file) {
  long entries = 0;
  for (auto _ : state) {
    auto d = std::make_unique<lookup::Dictionary>();
    d->BeginLoad(file);
    benchmark::DoNotOptimize(d->Find("looking"));
    entries = d->EntryCount();
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  if (entries < 1000) state.SkipWithError("the dictionary did not load");
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(file)));
}
void BM_ReadAndIndexBundledDictionary(benchmark::State& state) {
  ReadAndIndex(state, ES_PROGRAM_DIR "/SETTING/lib.dll");
}
void BM_ReadAndIndexFullDictionary(benchmark::State& state) {
  ReadAndIndex(state, ES_BIG_DICTIONARY);
}
BENCHMARK(BM_ReadAndIndexBundledDictionary)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ReadAndIndexFullDictionary)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(5);

// The read runs in the background; the first look-up once it has ended.
void BM_FirstFindAfterLoadingFull(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<lookup::Dictionary>();
    d->BeginLoad(ES_BIG_DICTIONARY);
    while (!d->Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    state.ResumeTiming();
    benchmark::DoNotOptimize(d->Find("looking"));
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFindAfterLoadingFull)->Unit(benchmark::kMillisecond)->Iterations(2);

// A save of the full dictionary (after an added word or an edit): what the
// learner waits for on the user-interface thread (the copy handed to the
// saver), and the whole save until the file is written.
lookup::Dictionary& FullToSave() {
  static test_support::TempFolder scratch;
  static lookup::Dictionary* d = [] {
    auto* made = new lookup::Dictionary;
    made->BeginLoad(ES_BIG_DICTIONARY);
    made->Find("a");
    made->SetFile(scratch.path() / "lib.dll");
    return made;
  }();
  return *d;
}

void BM_SaveFullDictionaryOnTheUiThread(benchmark::State& state) {
  lookup::Dictionary& d = FullToSave();
  for (auto _ : state) {
    d.Save();
    state.PauseTiming();
    d.WaitSaved();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveFullDictionaryOnTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveFullDictionaryWritten(benchmark::State& state) {
  lookup::Dictionary& d = FullToSave();
  for (auto _ : state) {
    d.Save();
    if (!d.WaitSaved()) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveFullDictionaryWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Popup {
  Popup() {
    fs::create_directories(folder / "SETTING");
    fs::copy_file(fs::path(ES_PROGRAM_DIR) / "SETTING" / "lib.dll", folder / "SETTING" / "lib.dll");
    run = std::make_unique<program::Headless>(folder);
    app::MainForm& f = run->program.form1;
    // A sentence of a 3,000-token lesson: the word labels exist.
    for (int i = 1; i <= 3000; ++i) f.AllWordTextLabel.LoadOnce(i).SetCaption("word");
    for (int i = 1; i <= 15; ++i)
      f.SenWordLabel.LoadOnce(i).SetCaption(Words()[i % Words().size()]);
    run->program.app.lookup.LoadDictionary();
  }
  test_support::TempFolder scratch;
  fs::path folder = scratch.path();
  std::unique_ptr<program::Headless> run;
};

void BM_PopUpLookUp(benchmark::State& state) {
  Popup p;
  lookup::Lookup& look = p.run->program.app.lookup;
  std::size_t i = 0;
  for (auto _ : state) {
    p.run->program.app.state.word.CurrentWriteIndex = static_cast<long>(i % 15 + 1);
    look.LookUp(Words()[i++ % 7], false);  // hits only
  }
}
BENCHMARK(BM_PopUpLookUp)->Unit(benchmark::kMillisecond);

void BM_PopUpMiss(benchmark::State& state) {
  Popup p;
  lookup::Lookup& look = p.run->program.app.lookup;
  long n = 0;
  for (auto _ : state) look.LookUp("zzmiss" + std::to_string(n++), false);
  look.dictionary.WaitSaved();
}
BENCHMARK(BM_PopUpMiss)->Unit(benchmark::kMillisecond);

void BM_EntryEdit(benchmark::State& state) {
  Popup p;
  lookup::Dictionary& d = p.run->program.app.lookup.dictionary;
  const std::string entry = d.Entry(d.Find("apple"));
  long n = 0;
  std::string last = entry;
  for (auto _ : state) {
    std::string next = entry + std::to_string(n++);
    d.ReplaceEntries(last, next);
    last = std::move(next);
  }
  d.WaitSaved();
}
BENCHMARK(BM_EntryEdit)->Unit(benchmark::kMillisecond);

}  // namespace
