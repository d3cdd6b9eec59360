#include "platform/qt/session.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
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

// The program on the host with the real message boxes, the settings file
// holding a study time to see it saved, and the end requests routed as the
// program routes them.
struct SignalledProgram {
  explicit SignalledProgram(const fs::path& folder) : program(folder, clock) {
    std::vector<std::string> v = app::TypicalValues();
    v[74] = "5000";
    fs::create_directories(folder / "SETTING");
    EXPECT_TRUE(common::SaveTextDocument(folder / "SETTING" / "SetFile.dat", app::Join(v)));
    program.desktop = &desktop;
    program.dialogs = &dialogs;
    program.settings.reportFailure = [](const std::string&) {};
  }
  std::optional<std::string> SavedStudyTime(const fs::path& folder) const {
    std::string saved;
    EXPECT_TRUE(common::LoadTextDocument(folder / "SETTING" / "SetFile.dat", saved));
    return app::SplitSettingsLine(saved).Item(74);
  }

  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  qthost::QtDialogs dialogs;
  ui::VirtualClock clock;
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  app::App program;
  app::MainForm form1{desktop};
  startup::Startup start{program, form1, today};
  int ends = 0;
  qthost::SessionEnd session{[this] {
    ++ends;
    start.ExitCommand_Click();
  }};
};

// A message box the learner would have to answer fails the test after five
// seconds instead of waiting for one who is not there.
struct NoWaitingForever {
  NoWaitingForever() {
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
      if (QWidget* p = QApplication::activePopupWidget()) p->close();
    });
    answer.start(5000);
  }
  QTimer answer;
};

// A termination signal while the start-up shows a notice: the notice is
// dismissed, the start-up finishes, then the program exits once, from the
// main loop, saving the restored state, and the main loop ends.
TEST(SessionEnd, ASignalDuringTheStartUpsNoticeEndsTheProgramAfterTheStartUp) {
  TestApplication();
  test_support::TempFolder tmp;
  SignalledProgram r(tmp.path());
  bool heldDuringLoad = false;
  r.program.lesson.LoadStandIn = [&] {
    QTimer::singleShot(50, [] { std::raise(SIGTERM); });
    const NoWaitingForever guard;
    r.dialogs.Notice("本课的语音文件尚未下载。");
    heldDuringLoad = r.ends == 0 && !r.start.Exited() && !r.desktop.Ended() && r.form1.Loaded();
  };
  r.start.Form1_Load(96, ui::Rect{0, 0, 1366 * 15, 728 * 15});
  EXPECT_TRUE(heldDuringLoad);
  EXPECT_FALSE(r.start.Exited());
  EXPECT_EQ(RunMainLoop(), 0);
  EXPECT_TRUE(r.start.Exited());
  EXPECT_EQ(r.SavedStudyTime(tmp.path()), "5000");
}

// A termination signal while a handler of the running program waits on a
// message box or a pop-up menu it opened: what waits is dismissed, as is
// whatever the handler opens next, and the exit runs only once the handler
// has returned, so the windows it goes on working with are still there.
TEST(SessionEnd, ASignalWhileAHandlerWaitsEndsTheProgramOnceTheHandlerHasReturned) {
  TestApplication();
  const struct {
    const char* waits;
    std::function<void(SignalledProgram&)> open;
  } cases[] = {
      {"a notice", [](SignalledProgram& r) { r.dialogs.Notice("笔记本文件无法保存。"); }},
      {"a question",
       [](SignalledProgram& r) {
         r.dialogs.MessageBox("确定要删除当前句子吗？", platform::MsgButtons::kYesNo,
                              platform::MsgIcon::kQuestion, platform::kNoticeTitle);
       }},
      {"a pop-up menu",
       [](SignalledProgram& r) {
         r.program.form2().PopupMenu(r.program.form2().Item("AllModeSet"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waits);
    test_support::TempFolder tmp;
    SignalledProgram r(tmp.path());
    r.start.Form1_Load(96, ui::Rect{0, 0, 1366 * 15, 728 * 15});
    bool windowsThere = false;
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(50, [] { std::raise(SIGTERM); });
      const NoWaitingForever guard;
      c.open(r);
      // The next notice of the same handler is dismissed as it opens.
      r.dialogs.Notice("已经导入笔记本。");
      windowsThere = r.ends == 0 && !r.start.Exited() && r.form1.Loaded() && r.program.HasForm2();
    });
    EXPECT_EQ(RunMainLoop(), 0);
    EXPECT_TRUE(windowsThere);
    EXPECT_TRUE(r.start.Exited());
    EXPECT_EQ(r.SavedStudyTime(tmp.path()), "5000");
  }
}

}  // namespace
