// The lesson word list and the key-sentence filter on the 200-sentence lesson
// with 3,000 items, on the model with a fake player and the bundled
// dictionary: one word of every sentence marked new (200 rows), every fourth
// sentence a key sentence. The rebuild with its study style, and the filter
// and its return, should each stay well under a frame (16 ms). With the
// desktop host the repaint after a rebuild is measured as well.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "test_support/bench_lesson.h"
#ifdef ES_BENCH_HOST
#include "test_support/host_bench_world.h"
#endif

namespace fs = std::filesystem;

namespace {

// Words of the bundled dictionary, so that every row finds its entry.
constexpr const char* kWords[] = {"library", "bright", "water",  "house",
                                  "school",  "river",  "garden", "window"};

// The bench lesson's shape, with the second word of every sentence marked
// new and every fourth record ending as a key sentence.
std::string MarkedLesson() {
  std::string text = "*";
  for (int i = 0; i < 200; ++i) {
    std::string tokens = "^";
    for (int j = 0; j < 15; ++j) {
      if (j % 2 == 1) {
        tokens += " ^";
        continue;
      }
      const std::string w = j == 2 ? kWords[i % 8] : "word" + std::to_string(j);
      tokens += w + "$" + w + (j == 2 ? "$◆$$$$^" : "$$$$$^");
    }
    text += tokens + "#这是一个句子#" + std::to_string(i) + "#" + std::to_string(i + 1) +
            "#############" + (i % 4 == 0 ? "@#" : "") + "*";
  }
  return text;
}

// Before the lesson loads: the marked lesson over the plain one, and the
// bundled dictionary (the first look-up waits for its read).
void Prepare(const fs::path& folder, app::App& app) {
  common::SaveTextDocument(folder / "Book" / "bench" / "1.dat", MarkedLesson());
  fs::create_directories(folder / "SETTING");
  fs::copy_file(fs::path(ES_PROGRAM_DIR) / "SETTING" / "lib.dll", folder / "SETTING" / "lib.dll",
                fs::copy_options::overwrite_existing);
  app.lookup.LoadDictionary();
}

struct World : test_support::BenchWorld {
  World() : BenchWorld([this](app::App& a) { Prepare(folder.path(), a); }) {}
};

void BM_LoadWordListWithListMode(benchmark::State& state) {
  World world;
  world.app.state.mode.WordStudyIndex = 1;
  for (auto _ : state) {
    world.app.reading.list.LoadWordList();
    world.app.reading.list.ListMode();
  }
  state.counters["rows"] = static_cast<double>(world.form->EnglishClickLabel.Count() - 1);
}
BENCHMARK(BM_LoadWordListWithListMode)->Unit(benchmark::kMillisecond);

// 只显示重点句 then 显示全文: each half is a rebuild of the lesson from the
// held records; the pair is timed, so each should be under half of it.
void BM_KeyFilterAndReturn(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    world.app.reading.ShowTextMode_Click(1);
    world.app.reading.ShowTextMode_Click(0);
  }
}
BENCHMARK(BM_KeyFilterAndReturn)->Unit(benchmark::kMillisecond);

void BM_KeyFilterOnly(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    world.app.reading.ShowTextMode_Click(0);
    state.ResumeTiming();
    world.app.reading.ShowTextMode_Click(1);
  }
}
BENCHMARK(BM_KeyFilterOnly)->Unit(benchmark::kMillisecond);

// 显示全文 alone: the lesson read again from its file and rebuilt whole.
void BM_KeyReturnOnly(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    world.app.reading.ShowTextMode_Click(1);
    state.ResumeTiming();
    world.app.reading.ShowTextMode_Click(0);
  }
}
BENCHMARK(BM_KeyReturnOnly)->Unit(benchmark::kMillisecond);

#ifdef ES_BENCH_HOST
struct HostWorld : test_support::HostBenchWorld {
  HostWorld() : HostBenchWorld([this](app::App& a) { Prepare(folder.path(), a); }) {
    form->TabImage[1].Click();
    Repaint();
  }
};

// The rebuild with the host's repaint of the main window after it.
void BM_LoadWordListWithHostRepaint(benchmark::State& state) {
  qthost::SharedApplication("word_list_host_bench");
  HostWorld world;
  for (auto _ : state) {
    world.app.reading.list.LoadWordList();
    world.app.reading.list.ListMode();
    world.Repaint();
  }
}
BENCHMARK(BM_LoadWordListWithHostRepaint)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
