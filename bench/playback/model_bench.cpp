// The playback model on fakes and the virtual clock: an engine switch over a
// lesson of 200 sentences, an A-B press, and a pointer move and a click on
// the video with subtitle words.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "common/textdoc.h"
#include "platform/capture/fake_wave_capture.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/mci/fake_mci_device.h"
#include "platform/media/fake_media_player.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/text_metrics.h"
#include "video/video.h"

namespace {

namespace fs = std::filesystem;
// Names the Book and Sound folders and the current book, and goes into the media path, so these
// agree.
constexpr const char* kCourse = "ruzi8000v";

// The fakes share one clock, which has to be declared before them, as capture has to come before
// the two devices built on it. The constructor connects the fakes and writes the lesson files
// before LoadData runs.
struct Model {
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  app::App app{folder.path(), clock};
  platform::FakeDialogs dialogs;
  platform::FakeWindowSystem screen;
  platform::FakeMediaPlayer player{clock};
  platform::FakeMediaPlayer word{clock};
  platform::FakeCaptureWorld capture{clock};
  platform::FakeMciDevice mci{clock, capture};
  platform::FakeMciDevice wordMci{clock, capture};
  std::unique_ptr<app::MainForm> form;

  explicit Model(int sentences) {
    form = std::make_unique<app::MainForm>(desktop);
    app.BindMainForm(*form);
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.windows = &screen;
    app.playback.LessonPlayer = &player;
    app.playback.WordPlayer = &word;
    app.playback.MMControl2 = &mci;
    app.playback.MMControl3 = &wordMci;
    // The video side gets the same fake as LessonPlayer, so events raised on player can serve
    // both. The lambda holds this, so a Model must stay where it was built.
    app.video.MediaComponent = [this] { return &player; };
    app.lesson.steps.NodeText = [](long node) { return "第" + std::to_string(node) + "课"; };
    app.lesson.steps.SelectNode = [](long) {};
    app.state.slots.TM[18] = "0";
    app.state.slots.TM[25] = "1";
    fs::create_directories(folder.path() / "Book" / "我的笔记本");
    fs::create_directories(folder.path() / "Book" / kCourse);
    std::string text = "*";
    for (int i = 0; i < sentences; ++i) {
      // Sentences get back-to-back slots of two: i = 0 gives 1 and 2, i = 1 gives 3 and 4, i = 199
      // gives 399 and 400.
      const std::string start = std::to_string(i * 2 + 1), end = std::to_string(i * 2 + 2);
      text += "^one$one$$$$$^two$two$$$$$^three$three$$$$$^#一二三#" + start + "#" + end +
              "##############*";
    }
    common::SaveTextDocument(folder.path() / "Book" / kCourse / "1.dat", text);
    fs::create_directories(folder.path() / "Sound" / kCourse);
    common::WriteFileAtomic(folder.path() / "Sound" / kCourse / "1.mp3", "x");
    const std::string media = app.lesson.MediaPathFor(kCourse, 1);
    // The length runs 10 past the last sentence end: 410 for 200 sentences, 50 for 20. Both
    // engines know the same path, so either can open the lesson after a switch.
    player.AddMedia(media, sentences * 2.0 + 10);
    mci.Media().AddMedia(media, sentences * 2.0 + 10);
    auto& L = app.state.lesson;
    app.state.view.SoundEngineIndex = "2";
    app.state.mode.ModeIndex = 2;
    L.CurrentBook = kCourse;
    L.LessonIndex = 1;
    L.NodeIndex = 2;
    L.CurrentSenIndex = 1;
    app.lesson.LoadData();
    clock.Advance(1);
  }
};

void BM_EngineSwitch(benchmark::State& state) {
  Model m(200);
  bool backup = false;
  for (auto _ : state) {
    // The model starts on engine "2", so flipping first makes the first pass, and each one after
    // it, a real change of engine.
    backup = !backup;
    m.app.playback.SwitchEngine(backup ? "1" : "2");
    state.PauseTiming();
    m.clock.Advance(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineSwitch)->Unit(benchmark::kMillisecond);

void BM_ABPress(benchmark::State& state) {
  Model m(20);
  m.app.playback.SenPlayCommand_Click();
  m.clock.Advance(1);
  // The clock stands still between presses, and each press meets the state left by the one before.
  for (auto _ : state) m.form->ABReadCommand.RaiseMouseDown(1, 0, 0, 0);
}
BENCHMARK(BM_ABPress)->Unit(benchmark::kMicrosecond);

// The video mode with twelve subtitle words; the pointer moves over the
// video outside them and clicks on the last one.
void BM_VideoPointer(benchmark::State& state) {
  Model m(20);
  m.app.state.mode.ModeIndex = 5;
  m.app.video.EnsureVideoForm();
  video::Form15& sub = m.app.video.form15();
  sub.Move(1000, 5000);
  for (int i = 1; i <= 12; ++i) {
    ui::Label& l = sub.Label1.LoadOnce(i);
    // Auto-size goes off before Move, so the label keeps the 600 by 400 given there.
    l.SetAutoSize(false);
    l.Move(100 + (i - 1) * 700, 0, 600, 400);
  }
  m.app.state.sentence.SenWordCount = 12;
  const bool click = state.range(0) == 1;
  // Label 12 starts at 100 + 11 * 700 = 7800 in the form, 8800 on the screen with the form at
  // 1000. Adding half its width gives 9100, and 5200 is half its height below 5000. The point 500,
  // 500 lies left of and above the form.
  m.screen.cursor = click ? ui::Point{1000 + 100 + 11 * 700 + 300, 5200} : ui::Point{500, 500};
  for (auto _ : state) {
    if (click) {
      m.player.RaiseClick({1, 0, 0, 0});
    } else {
      m.player.RaiseMouseMove({0, 0, 0, 0});
    }
  }
}
BENCHMARK(BM_VideoPointer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
