#include <QApplication>
#include <QCoreApplication>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "common/fileio.h"
#include "platform/capture/qt_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/mci/real_mci_device.h"
#include "platform/media/gst_media_player.h"
#include "platform/process/process.h"
#include "platform/qt/front.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "platform/qt/session.h"
#include "platform/sounds/qt_interface_sounds.h"
#include "platform/speech/espeak_voice.h"
#include "platform/windowing/first_frame.h"
#include "program/program.h"

namespace {
// The heap grows in steps of this size (what the start-up allocates on the
// main thread, about 20 MB, fits the first).
constexpr std::size_t kHeapStep = std::size_t{64} << 20;
// How long a second start on a held folder waits for the running program to
// answer (one still starting answers once its start has run).
constexpr int kHolderAnswerMs = 10000;
constexpr const char* kHolderSilent =
    "本程序已经在运行中，但它没有应答。请切换到已打开的程序窗口；"
    "如果找不到它，请先结束正在运行的程序，再重新打开。";
}  // namespace

// Chooses the real backends, composes the program on them, runs its start
// and then the desktop host; every way of ending the program goes through
// the main window's exit.
int main(int argc, char** argv) {
  // The start-up touches thousands of fresh pages of the heap; in large
  // pages each 2 MiB faults once.
  common::GrowHeapInLargePages(kHeapStep);
  qthost::PrepareEnvironment();
  // Whether the sound server has a source to record from: the recorder's
  // window, made by the start-up, opens its capture device with the answer.
  platform::PrepareCapture();
  QApplication qapp(argc, argv);
  qthost::PrepareApplication();
  // Past the start-up a step of free heap would stay with each heap (the
  // main thread's and every worker's) for the rest of the session.
  platform::AfterFirstFrame([] { common::GrowHeapAsUsual(); });
  // Speech: the voices' data and the sound output get ready once the first
  // window is up (their threads would take the processors from its making),
  // before the learner can ask for a sentence, so the first one spoken is
  // not held up.
  platform::AfterFirstFrame([] { platform::PrepareSpeech(); });
  // So does the media framework, which reads its plugin registry on a
  // thread of its own (beside the start-up it slowed the making of the
  // application and the windows): the files the start-up opens wait for
  // it, and the media window is decided on whether its plugin is installed.
  platform::AfterFirstFrame([] { platform::PrepareMedia(); });

  qthost::QtWindowSystem windows;
  const double tpp = windows.TwipsPerPixel();
  qthost::QtTextMetrics metrics(tpp);
  qthost::QtPictureProbe pictures(tpp);
  ui::Desktop desktop(metrics, pictures);
  qthost::Host host(desktop, tpp);
  qthost::QtScheduler scheduler;
  qthost::QtDialogs dialogs;
  platform::SystemClock clock;
  platform::GstMediaPlayer lessonPlayer;
  platform::GstMediaPlayer wordPlayer;
  const auto lessonDevice = platform::MakeRealMciDevice(scheduler);
  const auto wordDevice = platform::MakeRealMciDevice(scheduler);
  const auto recorderDevice = platform::MakeRealMciDevice(scheduler);
  const auto timingDevice = platform::MakeRealMciDevice(scheduler);
  platform::QtInterfaceSounds sounds;
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  platform::QtDesktop desktopServices(folder);
  platform::QtSettingsStore settingsStore;
  platform::LocalFileQueries files;
  platform::SpawnLauncher launcher;

  program::Program program(
      folder, program::Services{
                  .desktop = desktop,
                  .scheduler = scheduler,
                  .clock = clock,
                  .windows = windows,
                  .dialogs = dialogs,
                  .lessonPlayer = lessonPlayer,
                  .wordPlayer = wordPlayer,
                  .mediaPlayerAvailable = platform::GstPlaybackInstalled(),
                  .lessonDevice = *lessonDevice,
                  .wordDevice = *wordDevice,
                  .recorderDevice = *recorderDevice,
                  .timingDevice = *timingDevice,
                  .makeCapture = [] { return std::make_unique<platform::QtWaveCapture>(); },
                  .makeSequencer = []() -> std::unique_ptr<platform::MediaPlayer> {
                    if (!platform::GstMidiAvailable()) return nullptr;
                    return std::make_unique<platform::GstMediaPlayer>();
                  },
                  .makeEnglishVoice = [] { return platform::MakeEnglishVoice(); },
                  .makeChineseVoice = [] { return platform::MakeChineseVoice(); },
                  .sounds = sounds,
                  .desktopServices = desktopServices,
                  .settingsStore = settingsStore,
                  .files = files,
                  .launcher = launcher,
                  .dateFormat = qthost::SystemDateFormat(),
              });
  // One running program per program folder: a start on a folder that a
  // running program holds brings that one to the front and ends, having
  // read and written nothing.
  if (!program.HoldsFolder()) {
    if (!qthost::AskHolderToFront(program.FolderIdentity(), kHolderAnswerMs))
      dialogs.Notice(kHolderSilent);
    return 0;
  }
  qthost::FrontRequests front(program.FolderIdentity(),
                              [&host, &program] { return host.BringToFront(program.form1); });
  qthost::SessionEnd sessionEnd([&program] { program.start.ExitCommand_Click(); });
  program.Start();
  return qapp.exec();
}
