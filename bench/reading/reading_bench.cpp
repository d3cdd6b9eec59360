// The full text and recall on a 200-sentence lesson with 3,000 word tokens,
// on the model with a fake player: the whole relayout (SetEnglishMode with
// the recall lines, the word list, the key icons and the recall reset), a
// left release on a word, and a key-sentence toggle without the file write.
// Each should stay well under a frame (16 ms).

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

struct World : test_support::BenchWorld {
  World() { app.state.reading.AllReadCount = 1; }
};

void BM_SetEnglishMode(benchmark::State& state) {
  World world;
  for (auto _ : state) world.app.reading.SetEnglishMode();
}
BENCHMARK(BM_SetEnglishMode)->Unit(benchmark::kMillisecond);

void BM_SetWordTopAndKeyImage(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    world.app.reading.SetWordTop();
    world.app.reading.SetKeyImage();
    world.app.reading.ResetCommand_Click();
  }
}
BENCHMARK(BM_SetWordTopAndKeyImage)->Unit(benchmark::kMillisecond);

void BM_LeftRelease(benchmark::State& state) {
  World world;
  int k = 1;
  for (auto _ : state) {
    k = k % 3000 + 17;
    world.form->AllWordTextLabel[k].RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
    world.form->AllWordTextLabel[k].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  }
}
BENCHMARK(BM_LeftRelease)->Unit(benchmark::kMillisecond);

void BM_KeyToggleWithoutTheWrite(benchmark::State& state) {
  World world;
  // The lesson's course folder made a file: SaveData refuses at once, so
  // what is timed is the toggle itself.
  std::filesystem::remove_all(world.folder.path() / "Book" / "bench");
  common::SaveTextDocument(world.folder.path() / "Book" / "bench", "x");
  world.app.dialogs = nullptr;
  world.app.state.sentence.f = 100;
  world.app.sentence.GoToSentence();
  for (auto _ : state) {
    world.app.state.keys.AllSetWord = true;
    world.app.reading.SetAllKeySen();
  }
}
BENCHMARK(BM_KeyToggleWithoutTheWrite)->Unit(benchmark::kMillisecond);

void BM_LongPressTick(benchmark::State& state) {
  World world;
  long k = 1;
  for (auto _ : state) {
    k = k % 3000 + 17;
    world.app.reading.PressedWordIndex = k;
    world.app.reading.Timer25_35.OnTimer();
    world.clock.Advance(20);  // the word sound's 10 ms
  }
}
BENCHMARK(BM_LongPressTick)->Unit(benchmark::kMillisecond);

void BM_WordListHoverTick(benchmark::State& state) {
  World world;
  // Hover reading is the list's style with everything covered.
  world.app.state.mode.WordStudyIndex = 3;
  auto& list = world.app.reading.list;
  list.LoadWordList();
  const int rows = std::max(1, static_cast<int>(world.form->EnglishClickLabel.Count()) - 1);
  int row = 0;
  for (auto _ : state) {
    list.ClickArea_MouseMove(++row % rows + 1, false);
    list.HoverTimer.OnTimer();
    list.IconTimer.OnTimer();
  }
}
BENCHMARK(BM_WordListHoverTick)->Unit(benchmark::kMillisecond);

void BM_FillInRepeatTick(benchmark::State& state) {
  World world;
  world.form->WriteCommand[5].SetEnabled(true);
  long steps = 0;
  world.app.modes.Holds.steps.WritWordNext = [&steps] { ++steps; };
  for (auto _ : state) world.app.modes.Holds.Timer25_33.OnTimer();
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FillInRepeatTick)->Unit(benchmark::kMillisecond);

}  // namespace
