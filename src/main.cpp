#include <QApplication>
#include <optional>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/capture/qt_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/mci/real_mci_device.h"
#include "platform/media/gst_media_player.h"
#include "platform/process/process.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "platform/qt/session.h"
#include "platform/speech/espeak_voice.h"
#include "startup/startup.h"
#include "ui/form.h"

// Starts the desktop host, runs the main window's load and shows it; every
// way of ending the program goes through the main window's exit.
int main(int argc, char** argv) {
  qthost::ChooseDisplayPlatform();
  QApplication qapp(argc, argv);
  qthost::PrepareApplication();

  qthost::QtWindowSystem windows;
  const int dpi = windows.ScreenDpi();
  const double tpp = windows.TwipsPerPixel();
  qthost::QtTextMetrics metrics(tpp);
  qthost::QtPictureProbe pictures(tpp);
  ui::Desktop desktop(metrics, pictures);
  qthost::Host host(desktop, tpp);
  qthost::QtScheduler scheduler;
  qthost::QtDialogs dialogs;
  platform::SystemClock clock;
  app::App program(QCoreApplication::applicationDirPath().toStdString(), scheduler);
  program.desktop = &desktop;
  program.dialogs = &dialogs;
  program.settings.screenPixels = [&windows, tpp] {
    const ui::Size s = windows.ScreenSize();
    if (s.width <= 0 || s.height <= 0) return std::optional<std::pair<long, long>>{};
    return std::make_optional(std::make_pair(static_cast<long>(s.width / tpp + 0.5),
                                             static_cast<long>(s.height / tpp + 0.5)));
  };

  platform::GstMediaPlayer lesson_player;
  platform::SpawnLauncher launcher;
  program.playback.LessonPlayer = &lesson_player;
  // The backup engine's lesson and word devices.
  const auto lesson_device = platform::MakeRealMciDevice(scheduler);
  const auto word_device = platform::MakeRealMciDevice(scheduler);
  program.playback.MMControl2 = lesson_device.get();
  program.playback.MMControl3 = word_device.get();
  // The media-player window holds the lesson player; without GStreamer's
  // player there is no such window and the backup engine serves.
  const bool media_available = platform::GstMediaAvailable(nullptr);
  program.video.MediaComponent = [&lesson_player, media_available]() -> platform::MediaPlayer* {
    return media_available ? &lesson_player : nullptr;
  };
  platform::QtSettingsStore recorder_settings;
  platform::LocalFileQueries files;
  program.recorder.MakeCaptureDevice = [] { return std::make_unique<platform::QtWaveCapture>(); };
  program.recorder.store = &recorder_settings;
  program.recorder.files = &files;
  program.recorder.clock = &clock;
  program.lesson.launcher = &launcher;
  program.english.Make = [] { return platform::MakeEnglishVoice(); };
  program.chinese.Make = [] { return platform::MakeChineseVoice(); };
  program.layout.windows = &windows;

  app::MainForm form1(desktop);
  catalogue::Controls tree;
  tree.Form1 = &form1;
  tree.TreeView1 = &form1.TreeView1;
  program.BindMainForm(form1);
  // The tree places the video preview by the engine in use.
  tree.Option3 = program.playback.Option3;
  tree.Image5_0 = &form1.Image5[0];
  // The end-of-lesson buttons that read "首句" or "下一课".
  tree.SenBegainCommand = &form1.SenBegainCommand;
  if (form1.WriteCommand.Exists(0)) tree.WriteCommand0 = &form1.WriteCommand[0];
  program.catalogue.Bind(tree);
  program.catalogue.BindMenus(program.form2());
  program.playback.BindMenus(program.form2());
  startup::Startup start(program, form1, clock);
  start.BindCourseTree(form1.TreeView1);
  start.BindLayout();
  qthost::SessionEnd sessionEnd([&start] { start.ExitCommand_Click(); });
  start.Form1_Load(dpi, windows.WorkArea());
  return qapp.exec();
}
