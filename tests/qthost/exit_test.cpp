// The program ends whatever window of it is open when the learner closes
// it: by the main window's ×, by the window manager's close (Alt+F4) or by
// a termination signal. Its event loop ends, none of its windows stays on
// the screen, and the next start on the same folder holds the folder and
// shows its main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/session.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using host_test::HostProgram;

enum class Way { kCloseButton, kWindowManager, kSignal };

const char* NameOf(Way way) {
  switch (way) {
    case Way::kCloseButton:
      return "the main window's ×";
    case Way::kWindowManager:
      return "the window manager's close";
    case Way::kSignal:
      return "SIGTERM";
  }
  return "";
}

// Every window the program can open, opened the way the learner opens it,
// and the name of the window that shows. The menu window, the study-list
// readers and the recorder are made hidden by every start and are there in
// each case.
struct Opened {
  const char* what;
  const char* window;
  std::function<void(HostProgram&)> open;
};

const std::vector<Opened>& EveryWindow() {
  static const std::vector<Opened> windows = {
      {"the courseware", "Form18",
       [](HostProgram& r) {
         // 课文点读, Unit 1: the icon beside "Welcome to our school!".
         r.program.app.modes.TabImage_Click(13);
         r.Advance(1000);
         r.ClickAt(r.program.form1.FlashImage[2]);
       }},
      {"the phonetics chart", "Form19", [](HostProgram& r) { r.program.app.help.ShowPhoneticsChart(); }},
      {"the grammar", "Form5", [](HostProgram& r) { r.program.app.help.ShowGrammar(); }},
      {"the document viewer", "Form11",
       [](HostProgram& r) { r.program.app.help.DownLoadLesson_Click(); }},
      {"the volume window", "Form17",
       [](HostProgram& r) { r.program.app.form2().Item("ytg", 1).RaiseClick(); }},
      {"the English voice's settings", "Form7",
       [](HostProgram& r) { r.program.app.english.ShowSettings(); }},
      {"the Chinese voice's settings", "Form16",
       [](HostProgram& r) { r.program.app.form2().Item("bjk", 3).RaiseClick(); }},
      {"the word tip", "Form3", [](HostProgram& r) { r.program.app.lookup.LookUpTip("school"); }},
      {"the sentence editor", "Form6", [](HostProgram& r) { r.program.app.editors.ShowForm6(); }},
      {"the add-sentence window", "Form8",
       [](HostProgram& r) { r.program.app.editors.ShowAddSentenceWindow(); }},
      {"the sentence split", "Form12", [](HostProgram& r) { r.program.app.editors.ShowForm12(); }},
      {"the phrases", "Form13", [](HostProgram& r) { r.program.app.editors.ShowForm13(); }},
      {"the batch import", "Form10", [](HostProgram& r) { r.program.app.authoring.ShowForm10(); }},
      {"the course naming", "Form14", [](HostProgram& r) { r.program.app.authoring.ShowForm14(); }},
      {"the timing window", "Form9", [](HostProgram& r) { r.program.app.timing.Show(); }},
      {"the recorder's settings", "frmSettings",
       [](HostProgram& r) {
         r.program.app.recorder.Load();
         r.program.app.recorder.Settings().Show();
       }},
      {"the video with its subtitles", "Form15",
       [](HostProgram& r) {
         r.program.app.form2().Item("MoreLesson").RaiseClick();
         r.Advance(3000);
         r.program.app.modes.TabImage_Click(5);
       }},
  };
  return windows;
}

class ProgramEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "Book")) GTEST_SKIP() << "no bundled content";
  }

  // Starts the bundled program on `folder` (its courseware included).
  static std::unique_ptr<HostProgram> Start(const fs::path& folder) {
    auto run = host_test::StartBundled(folder, [&folder](HostProgram&) {
      const fs::path flash = fs::path(ES_PROGRAM_DIR) / "Flash";
      if (fs::exists(flash) && !fs::exists(folder / "Flash"))
        fs::copy(flash, folder / "Flash", fs::copy_options::recursive);
    });
    return run;
  }

  // Ends the program the learner's way from its running loop: true when
  // the loop ended by the program's end.
  static bool End(HostProgram& r, Way way) {
    const qthost::SessionEnd session([&r] { r.program.start.ExitCommand_Click(); });
    QTimer::singleShot(0, [&r, way] {
      switch (way) {
        case Way::kCloseButton:
          r.ClickAt(r.program.form1.ExitCommand);
          break;
        case Way::kWindowManager:
          // The close event Alt+F4 sends.
          if (QWidget* main = r.host.WindowOf(r.program.form1)) main->close();
          break;
        case Way::kSignal:
          std::raise(SIGTERM);
          break;
      }
    });
    const bool ended = RunMainLoop() == 0;
    return ended;
  }

  test_support::TempFolder tmp;
};

TEST_F(ProgramEnd, EveryWindowClosesWithTheProgramAndTheNextStartShowsItsWindow) {
  int next = 0;
  for (const Opened& w : EveryWindow()) {
    // The courseware, where the program stayed running without its main
    // window, ends each way; each other window one of them in turn.
    std::vector<Way> ways;
    if (std::string(w.window) == "Form18") {
      ways = {Way::kCloseButton, Way::kWindowManager, Way::kSignal};
    } else {
      ways = {static_cast<Way>(next++ % 3)};
    }
    for (Way way : ways) {
      SCOPED_TRACE(std::string(w.what) + ", ended by " + NameOf(way));
      const fs::path folder = tmp.path() / ("run" + std::to_string(next) + NameOf(way));
      fs::create_directories(folder);
      auto run = Start(folder);
      w.open(*run);
      run->Advance(500);
      ui::Form* shown = run->desktop.Find(w.window);
      ASSERT_NE(shown, nullptr) << "not opened";
      ASSERT_TRUE(run->host.WindowOf(*shown) && run->host.WindowOf(*shown)->isVisible())
          << "not shown";

      EXPECT_TRUE(End(*run, way)) << "the program's loop did not end";
      EXPECT_TRUE(run->desktop.Ended());
      for (ui::Form* f : run->desktop.Forms()) {
        EXPECT_FALSE(f->Loaded()) << f->Name() << " is still loaded";
        const QWidget* widget = run->host.WindowOf(*f);
        EXPECT_FALSE(widget && widget->isVisible()) << f->Name() << " is still on the screen";
      }
      run.reset();

      auto again = std::make_unique<HostProgram>(folder);
      EXPECT_TRUE(again->program.HoldsFolder()) << "the next start found the folder held";
      again->program.Start();
      again->Advance(2000);
      const QWidget* window = again->host.WindowOf(again->program.form1);
      EXPECT_TRUE(window && window->isVisible()) << "the next start shows no main window";
    }
  }
}

}  // namespace
