#include "platform/qt/session.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "app/typical_settings.h"
#include "common/textdoc.h"
#include "platform/clock/clock.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "qthost/qt_env.h"
#include "startup/startup.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/scheduler.h"

namespace {

namespace fs = std::filesystem;

// Runs the main loop; a loop still running after five seconds is ended with
// 1, and the guard goes with the call, so it cannot end a later test's loop.
int RunMainLoop() {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(5000);
  return QApplication::exec();
}

// An end asked for before the main loop runs (at the end of the start-up)
// ends that loop as soon as it runs.
TEST(SessionEnd, AnEndBeforeTheMainLoopRunsEndsItOnceItRuns) {
  TestApplication();
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  desktop.End();
  EXPECT_EQ(RunMainLoop(), 0);
}

// A termination signal while the start-up shows a notice: the notice is
// dismissed, the start-up finishes, then the program exits once, saving the
// restored state, and the main loop ends.
TEST(SessionEnd, ASignalDuringTheStartUpsNoticeEndsTheProgramAfterTheStartUp) {
  TestApplication();
  test_support::TempFolder tmp;
  std::vector<std::string> v = app::TypicalValues();
  v[74] = "5000";
  fs::create_directories(tmp.path() / "SETTING");
  ASSERT_TRUE(common::SaveTextDocument(tmp.path() / "SETTING" / "SetFile.dat", app::Join(v)));

  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  qthost::QtDialogs dialogs;
  ui::VirtualClock clock;
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  app::App program(tmp.path(), clock);
  program.desktop = &desktop;
  program.dialogs = &dialogs;
  program.settings.reportFailure = [](const std::string&) {};
  app::MainForm form1(desktop);
  startup::Startup start(program, form1, today);
  int ends = 0;
  qthost::SessionEnd session([&] {
    ++ends;
    start.ExitCommand_Click();
  });
  bool heldDuringLoad = false;
  program.lesson.LoadStandIn = [&] {
    QTimer::singleShot(50, [] { std::raise(SIGTERM); });
    // Fails the test rather than waiting for a learner who is not there.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    answer.start(5000);
    dialogs.Notice("本课的语音文件尚未下载。");
    heldDuringLoad = ends == 1 && start.ExitPending() && !desktop.Ended();
  };
  start.Form1_Load(96, ui::Rect{0, 0, 1366 * 15, 728 * 15});
  EXPECT_TRUE(heldDuringLoad);
  EXPECT_TRUE(start.Exited());
  EXPECT_EQ(RunMainLoop(), 0);
  std::string saved;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", saved));
  EXPECT_EQ(app::SplitSettingsLine(saved).Item(74), "5000");
}

}  // namespace
