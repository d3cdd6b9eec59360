// The desktop host (offscreen) building and showing the full-text settings
// menu, with the key-sentence caption rule before it, on the 200-sentence
// bench lesson: each opening should stay under a frame (16 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMenu>

#include "test_support/host_bench_world.h"

namespace {

void BM_HostShowFullTextMenu(benchmark::State& state) {
  qthost::SharedApplication("menus_host_bench");
  test_support::HostBenchWorld world([](app::App&) {});
  world.app.state.mode.ModeIndex = 1;
  world.form->AllWordModePicture.SetVisible(true);
  world.Repaint();
  // The menu is shown and drawn, then closed without a choice.
  world.host.popup_hook = [](QMenu& menu, QPoint at) -> QAction* {
    menu.popup(at);
    QCoreApplication::processEvents();
    menu.hide();
    return nullptr;
  };
  for (auto _ : state) world.app.reading.PopupAllModeSet();
}
BENCHMARK(BM_HostShowFullTextMenu)->Unit(benchmark::kMillisecond);

}  // namespace
