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
  qthost::ChooseDisplayPlatform();
  QApplication qapp(argc, argv);
  qthost::PrepareApplication();
  // The window is unloaded between runs; the program ends by itself.
  qapp.setQuitOnLastWindowClosed(false);
  const std::string programDir = QCoreApplication::applicationDirPath().toStdString();
  // A downloader already at work on this folder reads the hand-off files
  // again when its run ends, so a second one has nothing to do. (A holder
  // that is just ending frees the lock within the wait.)
  const auto lock = downloader::RunLock::Take(programDir, 2000);
  if (!lock) return 0;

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
