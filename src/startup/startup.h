#pragma once

// The program's start and end: the main window's load, which establishes
// everything the learner finds on the screen (scale, study lists,
// dictionary, saved settings, course tree, last lesson at its sentence and
// mode, the one-shot timers that finish the layout), and the exit, which
// saves what lasts and closes the windows in a fixed order.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fonts/fonts.h"
#include "ui/timer.h"
#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace platform {
class Clock;
}
namespace ui {
class TreeView;
}

namespace startup {

// The windows the exit closes first after the main window, in this order;
// every other window the program has made follows.
const std::vector<std::string>& ClosingOrder();

// The number of lessons with a result ("★" or "☆") in a course's results
// list, read as the results panel reads it.
long CountResultLessons(const std::string& results);

class Startup {
 public:
  Startup(app::App& app, app::MainForm& form1, const platform::Clock& clock);
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // The main window's load: runs once, every step on its own (a step that
  // fails is skipped without a message). The window is shown when it
  // returns (during it, on a screen that is scaled).
  void Form1_Load(int screenDpi, const ui::Rect& workArea);

  // The exit: saves the settings file and the study lists, closes the main
  // window, then the other windows in ClosingOrder(), running their close
  // handlers, then every other window the program has made, and ends the
  // program, whatever window was open. Every way of closing the main window
  // (its exit button, the window manager, the session ending, a request to
  // terminate) comes here; a second call does nothing. An exit of a program
  // whose load never ran saves nothing. A call while the load
  // is still running (from a message box the load shows) is kept and carried
  // out once the load has finished, so that what is saved is the restored
  // state and not the start values of the steps not yet run.
  void ExitCommand_Click();
  bool Exited() const { return exited_; }
  // The load is running; an exit asked for meanwhile waits for its end.
  bool Loading() const { return loading_; }
  bool ExitPending() const { return exitPending_; }

  // A window that exists registers how it is closed (its close handler and
  // its destruction); the exit calls it in its turn and forgets it.
  void RegisterClosing(const std::string& window, std::function<void()> close);

  // The one-shot timer that finishes the layout once the window is shown
  // (10 ms); the start-up also starts the layout's SetFocusTimer and, in the
  // word fill-in, the playback's Timer25(31).
  ui::Timer WinTimer;

  // State the load establishes.
  int& VideoLayoutMode;  // the window layout's

  // The course and lesson opened when the saved lesson file is missing: the
  // starter course's lesson 1 when the tree holds it, else the first lesson
  // of the tree's first course. Returns false when the tree holds no lesson.
  bool FallBackToFirstLesson();

 private:
  void RunLoad(int screenDpi, const ui::Rect& workArea);
  void CloseEveryWindow();
  bool SavedLessonExists() const;
  void ValidatePageZoom(double before);

  app::App& app_;
  app::MainForm& form1_;
  const platform::Clock& clock_;
  std::vector<std::pair<std::string, std::function<void()>>> closing_;
  bool exiting_ = false;
  bool exited_ = false;
  bool loading_ = false;
  bool loaded_ = false;  // the load has run (or is running)
  bool exitPending_ = false;
};

}  // namespace startup
