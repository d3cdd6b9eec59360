// The desktop host (offscreen) painting the word exercises on the
// 200-sentence bench lesson, one of its sentences 60 tokens long: the model's
// change and the repaint of the main window together should stay under a
// frame (16 ms). Word ordering after a sentence change (slots and tiles
// rebuilt), a listen-and-pick click that reveals a word, and a click on a
// word of the word-browse row that makes it the current word.

#include <benchmark/benchmark.h>


#include "exercises/listen_pick.h"
#include "exercises/ordering.h"
#include "exercises/word_browse.h"
#include "sentence/sentence.h"
#include "test_support/host_bench_world.h"

namespace {

constexpr int kLong = 100;  // the sentence of 60 tokens

struct World : test_support::HostBenchWorld {
  World(int mode, ui::PictureBox& (*panel)(app::MainForm&)) : HostBenchWorld([](app::App&) {}) {
    MakeLongSentence(kLong);
    app.state.mode.ModeIndex = mode;
    app.state.reading.OrderRightRes = 80;
    app.state.slots.TM[27] = "0";
    app.state.sentence.f = kLong;
    panel(*form).SetVisible(true);
    app.sentence.GoToSentence();
    Repaint();
  }
};

void BM_HostOrderingSentenceChangeRepaint(benchmark::State& state) {
  qthost::SharedApplication("exercises_host_bench");
  World world(10, [](app::MainForm& f) -> ui::PictureBox& { return f.OrderModePicture; });
  long f = kLong;
  for (auto _ : state) {
    world.GoToSentenceAndRepaint(f);
    // The long sentence every other time, a short one between.
    f = f == kLong ? kLong + 1 : kLong;
  }
}
BENCHMARK(BM_HostOrderingSentenceChangeRepaint)->Unit(benchmark::kMillisecond);

void BM_HostListenAndPickRevealRepaint(benchmark::State& state) {
  qthost::SharedApplication("exercises_host_bench");
  World world(8, [](app::MainForm& f) -> ui::PictureBox& { return f.ClickWordModePicture; });
  exercises::ListenPick& pick = world.app.listenPick;
  int i = 1;
  for (auto _ : state) {
    pick.ClickWordLabel_MouseDown(i, ui::kLeftButton);
    pick.ClickWordLabel_MouseUp(i, ui::kLeftButton);
    world.Repaint();
    i += 2;
    if (i > 59) {
      state.PauseTiming();
      pick.ClickModeRest();
      i = 1;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HostListenAndPickRevealRepaint)->Unit(benchmark::kMillisecond);

void BM_HostWordBrowseRowClickRepaint(benchmark::State& state) {
  qthost::SharedApplication("exercises_host_bench");
  World world(6, [](app::MainForm& f) -> ui::PictureBox& { return f.VoiceModePicture; });
  int i = 1;
  for (auto _ : state) {
    world.app.wordBrowse.RecordWordLabel_MouseUp(i, ui::kLeftButton, 0);
    world.Repaint();
    i = i >= 59 ? 1 : i + 2;
  }
}
BENCHMARK(BM_HostWordBrowseRowClickRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
