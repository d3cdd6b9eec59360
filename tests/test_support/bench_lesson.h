#pragma once
// The lesson the view benchmarks measure on: 200 sentences of 15 items (8
// words and 7 blanks, 3,000 items in all), one sentence a second, loaded into
// the model on fakes.

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "platform/media/fake_media_player.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace test_support {

inline std::string BenchLesson() {
  std::string text = "*";
  for (int i = 0; i < 200; ++i) {
    std::string tokens = "^";
    for (int j = 0; j < 15; ++j)
      tokens += (j % 2 == 0) ? "word" + std::to_string(j) + "$word$$$$$^" : std::string(" ^");
    text += tokens + "#这是一个句子#" + std::to_string(i) + "#" + std::to_string(i + 1) +
            "#############*";
  }
  return text;
}

// Writes the bench lesson of course "bench" and its sound file under
// `folder`, makes the main window and binds it to the App with `player`, runs
// `prepare` (what a benchmark needs before the lesson loads), loads the lesson
// and shows the window.
template <typename Prepare>
void OpenBenchLesson(const std::filesystem::path& folder, ui::Desktop& desktop,
                     platform::FakeMediaPlayer& player, app::App& app,
                     std::unique_ptr<app::MainForm>& form, Prepare prepare) {
  std::filesystem::create_directories(folder / "Book" / "bench");
  common::SaveTextDocument(folder / "Book" / "bench" / "1.dat", BenchLesson());
  std::filesystem::create_directories(folder / "Sound" / "bench");
  common::SaveTextDocument(folder / "Sound" / "bench" / "1.mp3", "x");
  form = std::make_unique<app::MainForm>(desktop);
  app.desktop = &desktop;
  app.playback.LessonPlayer = &player;
  app.BindMainForm(*form);
  prepare(app);
  app.state.lesson.CurrentBook = "bench";
  app.state.lesson.LessonIndex = 1;
  app.lesson.LoadData();
  form->Show();
}

// The main window bound to the App, with the bench lesson open. A benchmark
// that needs more sets it up in `prepare`, which runs once the window is
// bound and before the lesson loads.
struct BenchWorld {
  TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player{clock};
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;

  template <typename Prepare>
  explicit BenchWorld(Prepare prepare) {
    OpenBenchLesson(folder.path(), desktop, player, app, form, prepare);
  }
  BenchWorld() : BenchWorld([](app::App&) {}) {}
};

}  // namespace test_support
