// One relayout of the whole window with the desktop host rendering it
// (offscreen): the 200-sentence lesson with 3,000 word tokens in the full
// text, WinMax, then the host's repaint of the main window. The repaint
// should stay within a frame (16 ms) beyond the relayout's own.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "layout/layout.h"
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

// One page-zoom step in the page view with the host drawing it: the step
// itself (the reload, the window fitted, the relayout), the page picture of
// the new level loaded and decoded, and the repaint. The host's share, the
// picture and the repaint, should stay within a frame beyond the step's own
// (BM_ZoomStep of the reading benchmarks measures the step on the model).
struct PageWorld : HostWorld {
  PageWorld() {
    for (double zoom : layout::Layout::kZoomLevels) {
      const std::string name = layout::Layout::PictureZoomFileName(zoom);
      const auto path = folder.path() / "Picture" / "1" / name;
      std::filesystem::create_directories(path.parent_path());
      // A textbook page's size at the level, with something to decode.
      QImage page(static_cast<int>(960 * zoom), static_cast<int>(679 * zoom), QImage::Format_RGB32);
      page.fill(Qt::white);
      QPainter paint(&page);
      for (int y = 20; y < page.height(); y += 24)
        paint.drawText(20, y, QString("Line %1 of the page at %2").arg(y).arg(zoom));
      paint.end();
      page.save(QString::fromStdString(path.string()), "JPG", 85);
    }
    form->TabImage[13].Click();
    Repaint();
  }
};

// One zoom step, in and out by turns.
void StepZoom(PageWorld& world, bool& in) {
  if (in)
    world.app.layout.PageZoomIn();
  else
    world.app.layout.PageZoomOut();
  in = !in;
}

void BM_ZoomStepWithHostRepaint(benchmark::State& state) {
  qthost::SharedApplication("layout_host_bench");
  PageWorld world;
  bool in = true;
  for (auto _ : state) {
    StepZoom(world, in);
    world.Repaint();
  }
  state.counters["page_shown"] = world.form->ImageModePicture.ShownInWindow() ? 1 : 0;
  state.counters["zoom"] = world.app.state.display.PictureZoomIndex;
}
BENCHMARK(BM_ZoomStepWithHostRepaint)->Unit(benchmark::kMillisecond);

// The same steps without the repaint: the step on the host's text metrics
// with the picture loaded, for the repaint's share of the figure above.
void BM_ZoomStepOnTheHost(benchmark::State& state) {
  qthost::SharedApplication("layout_host_bench");
  PageWorld world;
  bool in = true;
  for (auto _ : state) StepZoom(world, in);
}
BENCHMARK(BM_ZoomStepOnTheHost)->Unit(benchmark::kMillisecond);

}  // namespace
