// A long lesson's word labels: 5,000 auto-sized labels loaded into a control
// array, then all moved once, as a relayout does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/form.h"

namespace {

// Measures the control model alone, with fake metrics and no real widgets. Both benchmarks fill a
// label array through Build: one makes a new form for each pass, the other moves the labels of a
// single form while a fake host is attached.
constexpr int kLabels = 5000;

// Element 0 is set up first, then labels 1 to 5000 are loaded. Every seventh gets a comma, which
// makes 714 of them.
void Build(ui::ControlArray<ui::Label>& words) {
  words[0].SetAutoSize(true);
  words[0].SetBackStyle(0);
  for (int i = 1; i <= kLabels; ++i) {
    ui::Label& w = words.LoadOnce(i);
    w.SetCaption(i % 7 == 0 ? "，" : "word");
    w.Move((i % 20) * 600.0, (i / 20) * 300.0);
    w.SetVisible(true);
  }
}

void BM_ModelCreate5000Labels(benchmark::State& state) {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop(metrics, pictures);
  for (auto _ : state) {
    auto form = std::make_unique<ui::Form>(desktop, "Form1");
    Build(form->AddArray<ui::Label>("AllWordTextLabel"));
    state.PauseTiming();
    // Tearing down the 5,000 labels is kept out of the creation time.
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModelCreate5000Labels)->Unit(benchmark::kMillisecond);

void BM_ModelMove5000Labels(benchmark::State& state) {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop(metrics, pictures);
  ui::FakeHost host(desktop);
  ui::Form form(desktop, "Form1");
  auto& words = form.AddArray<ui::Label>("AllWordTextLabel");
  Build(words);
  double shift = 0;
  for (auto _ : state) {
    // The step grows with each pass, by 15, then 30, then 45, so every move changes the position.
    shift += 15;
    for (ui::Label& w : words) w.Move(w.Left() + shift, w.Top());
    // Emptied after each pass so that the host's list of changes does not grow over the run.
    host.changes.clear();
  }
}
BENCHMARK(BM_ModelMove5000Labels)->Unit(benchmark::kMillisecond);

}  // namespace
