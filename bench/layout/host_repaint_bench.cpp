// One relayout of the whole window with the desktop host rendering it
// (offscreen): the 200-sentence lesson with 3,000 word tokens in the full
// text, WinMax, then the host's repaint of the main window. The repaint
// should stay within a frame (16 ms) beyond the relayout's own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/media/fake_media_player.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "platform/windowing/window_system.h"
#include "test_support/bench_lesson.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"

namespace {

// The bench lesson's world with Qt's text metrics and the host made before
// the main window, so that the host renders every control.
struct HostWorld {
  test_support::TempFolder folder;
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player{clock};
  platform::FakeWindowSystem screen;
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;

  HostWorld() {
    namespace fs = std::filesystem;
    fs::create_directories(folder.path() / "Book" / "bench");
    common::SaveTextDocument(folder.path() / "Book" / "bench" / "1.dat",
                             test_support::BenchLesson());
    fs::create_directories(folder.path() / "Sound" / "bench");
    common::SaveTextDocument(folder.path() / "Sound" / "bench" / "1.mp3", "x");
    form = std::make_unique<app::MainForm>(desktop);
    app.desktop = &desktop;
    app.playback.LessonPlayer = &player;
    app.BindMainForm(*form);
    app.layout.windows = &screen;
    app.state.lesson.CurrentBook = "bench";
    app.state.lesson.LessonIndex = 1;
    app.lesson.LoadData();
    form->Show();
    auto& tm = app.state.slots.TM;
    tm[19] = "1000", tm[20] = "1000", tm[21] = "17220", tm[22] = "12095";
    app.layout.NormalCommand_Click();
    form->TabImage[1].Click();  // the full text, the longest layout
    Repaint();
  }
  void Repaint() {
    host.WindowOf(*form)->repaint();
    QCoreApplication::processEvents();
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
