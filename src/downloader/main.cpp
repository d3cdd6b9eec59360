#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <string>

#include "common/program_folder.h"
#include "downloader/download_window.h"
#include "downloader/run_lock.h"
#include "platform/desktop/qt_desktop.h"
#include "platform/download/curl_fetcher.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"

// The downloader: reads the hand-off files of the program folder it lies
// in, fetches what they name from the voice-file store whose address the
// per-user settings keep, and ends once nothing is left to fetch.
int main(int argc, char** argv) {
  qthost::PrepareEnvironment();
  QApplication qapp(argc, argv);
  qthost::PrepareApplication();
  // The window is unloaded between runs; the program ends by itself.
  qapp.setQuitOnLastWindowClosed(false);
  const std::string programDir = QCoreApplication::applicationDirPath().toStdString();
  // One downloader at a time for the folder. One that is already at work
  // is asked to fetch the hand-off lists once more when its run ends (a
  // holder that is just ending frees the lock within the wait).
  downloader::RunLock::Refusal refusal;
  const auto lock = downloader::RunLock::Take(programDir, 2000, &refusal);
  if (!lock) {
    if (refusal == downloader::RunLock::Refusal::kHeld &&
        downloader::Downloader::RequestAnotherRun(programDir))
      return 0;
    // A folder the downloader cannot write to is one it cannot fetch into.
    qthost::QtDialogs dialogs;
    dialogs.MessageBox(downloader::kFailedMessage, platform::MsgButtons::kOk,
                       platform::MsgIcon::kInformation, platform::kNoticeTitle);
    return 1;
  }
  // This run fetches the lists as they are now: an older request is met.
  downloader::Downloader::TakeRunRequest(programDir);

  qthost::QtWindowSystem windows;
  const double tpp = windows.TwipsPerPixel();
  qthost::QtTextMetrics metrics(tpp);
  qthost::QtPictureProbe pictures(tpp);
  ui::Desktop desktop(metrics, pictures);
  qthost::Host host(desktop, tpp);
  qthost::QtScheduler scheduler;
  qthost::QtDialogs dialogs;
  platform::CurlFetcher fetcher(scheduler);
  platform::QtSettingsStore store;
  const std::string baseUrl = store.Get(downloader::kSettingsApp, downloader::kSettingsSection,
                                        downloader::kBaseUrlKey, "");
  const common::ProgramFolder folder(programDir);

  downloader::Downloader run({desktop, scheduler, dialogs, fetcher, folder, windows.ScreenSize()},
                             baseUrl);
  run.OnIdle = [] { QCoreApplication::quit(); };
  QTimer::singleShot(0, &qapp, [&run] { run.ncl(); });
  return qapp.exec();
}
