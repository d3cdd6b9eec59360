// One relayout of the whole window with the desktop host rendering it
// (offscreen): the 200-sentence lesson with 3,000 word tokens in the full
// text, WinMax, then the host's repaint of the main window. The repaint
// should stay within a frame (16 ms) beyond the relayout's own.

#include <benchmark/benchmark.h>

#include "platform/windowing/window_system.h"
#include "test_support/host_bench_world.h"

namespace {

// The bench lesson in the full text, the longest layout, in a normal window.
// The screen comes first, so that it exists while the lesson loads.
struct Screen {
  platform::FakeWindowSystem screen;
};
struct HostWorld : Screen, test_support::HostBenchWorld {
  HostWorld() : HostBenchWorld([this](app::App& a) { a.layout.windows = &screen; }) {
    auto& tm = app.state.slots.TM;
    tm[19] = "1000", tm[20] = "1000", tm[21] = "17220", tm[22] = "12095";
    app.layout.NormalCommand_Click();
    form->TabImage[1].Click();
    Repaint();
  }
};

void BM_WinMaxWithHostRepaint(benchmark::State& state) {
  qthost::SharedApplication("layout_host_bench");
  HostWorld world;
  for (auto _ : state) {
    world.app.layout.WinMax();
    world.Repaint();
  }
}
BENCHMARK(BM_WinMaxWithHostRepaint)->Unit(benchmark::kMillisecond);

// The repaint alone, for the share the host takes of the figure above.
void BM_HostRepaint(benchmark::State& state) {
  qthost::SharedApplication("layout_host_bench");
  HostWorld world;
  for (auto _ : state) world.Repaint();
}
BENCHMARK(BM_HostRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
