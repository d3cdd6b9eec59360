// The desktop host (offscreen) painting the main window after a sentence
// change on the 200-sentence bench lesson: the model's change and the
// repaint together should stay under a frame (16 ms).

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
#include "sentence/sentence.h"
#include "test_support/bench_lesson.h"
#include "test_support/temp_folder.h"
#include "ui/scheduler.h"

namespace {

struct World {
  test_support::TempFolder folder;
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player{clock};
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;

  World() {
    std::filesystem::create_directories(folder.path() / "Book" / "bench");
    common::SaveTextDocument(folder.path() / "Book" / "bench" / "1.dat",
                             test_support::BenchLesson());
    std::filesystem::create_directories(folder.path() / "Sound" / "bench");
    common::SaveTextDocument(folder.path() / "Sound" / "bench" / "1.mp3", "x");
    form = std::make_unique<app::MainForm>(desktop);
    app.desktop = &desktop;
    app.playback.LessonPlayer = &player;
    app.BindMainForm(*form);
    app.state.lesson.CurrentBook = "bench";
    app.state.lesson.LessonIndex = 1;
    app.lesson.LoadData();
    app.state.mode.ModeIndex = 2;
    form->Show();
    form->SenModePicture.SetVisible(true);
    Paint();
  }
  void Paint() {
    if (QWidget* w = host.WindowOf(*form)) w->repaint();
    QCoreApplication::processEvents();
  }
};

void BM_HostSentenceChangeRepaint(benchmark::State& state) {
  qthost::SharedApplication("sentence_host_bench");
  World world;
  long f = 1;
  for (auto _ : state) {
    world.app.state.sentence.f = f;
    world.app.sentence.GoToSentence();
    world.Paint();
    f = f % 200 + 1;
  }
}
BENCHMARK(BM_HostSentenceChangeRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
