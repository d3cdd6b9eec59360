#pragma once
// The program's core on the real sound engines (the GStreamer media player
// of the default engine, the multimedia device on its own GStreamer player
// of the backup engine), the Qt event loop and the bundled sample lesson of
// the program folder: what the integration test and the benchmark play.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/mci/real_mci_device.h"
#include "platform/media/gst_media_player.h"
#include "platform/qt/services.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace real_session {

inline void EnsureQt() {
  static int argc = 1;
  static char name[] = "playback_real";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// Runs the event loop until `done` (checked every 5 ms) or `timeout_ms`;
// true when done. The loop sleeps between events.
inline bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  if (done()) return true;
  QEventLoop loop;
  QElapsedTimer t;
  t.start();
  bool ok = false;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done()) {
      ok = true;
      loop.quit();
    } else if (t.elapsed() > timeout_ms) {
      loop.quit();
    }
  });
  check.start(5);
  loop.exec();
  return ok;
}

// Runs the event loop for `ms` milliseconds, waking only for its events.
inline void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The sample lesson open on the real player, nothing playing.
struct Session {
  qthost::QtScheduler scheduler;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  platform::FakeDialogs dialogs;
  platform::GstMediaPlayer player;
  std::unique_ptr<platform::MediaMciDevice> device = platform::MakeRealMciDevice(scheduler);
  app::App app;
  std::unique_ptr<app::MainForm> form;

  // `backup`: the backup engine plays the lesson.
  explicit Session(const std::string& programDir, bool backup = false) : app(programDir, scheduler) {
    form = std::make_unique<app::MainForm>(desktop);
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.BindMainForm(*form);
    app.playback.LessonPlayer = &player;
    app.playback.MMControl2 = device.get();
    app.state.view.SoundEngineIndex.assign(1, backup ? '1' : '2');
  }

  bool Backup() const { return app.state.view.SoundEngineIndex == "1"; }
  // The player that plays the lesson on the engine in use.
  platform::MediaPlayer& LessonMedia() { return Backup() ? device->Player() : player; }
  // The engine's unit in seconds (times and positions are in milliseconds on
  // the backup engine).
  double UnitSeconds() const { return Backup() ? 0.001 : 1; }

  // Opens lesson `lesson` of `course` in `mode`; false when its media does
  // not become ready.
  bool Open(const std::string& course, long lesson, int mode) {
    auto& st = app.state;
    st.mode.ModeIndex = mode;
    st.lesson.CurrentBook = course;
    st.lesson.LessonIndex = lesson;
    st.lesson.NodeIndex = lesson + 1;
    st.lesson.CurrentSenIndex = 1;
    app.lesson.LoadData();
    const bool ready = WaitUntil(
        [&] {
          const auto s = LessonMedia().State();
          return s == platform::PlayState::Ready || s == platform::PlayState::Paused ||
                 s == platform::PlayState::Playing;
        },
        10000);
    app.playback.ReadTimer.SetEnabled(false);
    app.playback.VoicePause();
    return ready && st.lesson.AllSenCount > 0;
  }
};

}  // namespace real_session
