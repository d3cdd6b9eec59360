#include "startup/startup.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>

#include "app/app.h"
#include "app/main_form.h"
#include "app/menu_reset.h"
#include "app/settings_line.h"
#include "common/number.h"
#include "common/textdoc.h"
#include "platform/clock/clock.h"
#include "reading/region_editor.h"
#include "results/results.h"
#include "startup/icons.h"
#include "startup/restore.h"
#include "ui/controls.h"
#include "ui/screen_scaling.h"
#include "ui/step.h"

namespace startup {

namespace {

using ui::Step;

constexpr const char* kStarterCourse = "ruzi8000v";

// The page zooms the page pictures are made for.
bool IsPageZoom(double z) {
  for (double level : {0.85, 1.0, 1.15, 1.3}) {
    if (z > level - 1e-6 && z < level + 1e-6) return true;
  }
  return false;
}

}  // namespace

const std::vector<std::string>& ClosingOrder() {
  static const std::vector<std::string> order = {
      "VideoForm", "Form2",  "AudioRecorder", "Form3",  "Form4",  "Form19",
      "Form5",     "Form6",  "Form7",         "Form8",  "Form9",  "Form10",
      "Form11",    "Form12", "Form13",        "Form14", "Form15", "Form16"};
  return order;
}

long CountResultLessons(const std::string& results) {
  return results::ReadCourseResults(results).total;
}

Startup::Startup(app::App& app, app::MainForm& form1, const platform::Clock& clock)
    : WinTimer(app.scheduler),
      VideoLayoutMode(app.layout.VideoLayoutMode),
      app_(app),
      form1_(form1),
      clock_(clock) {
  WinTimer.SetInterval(10);
  WinTimer.OnTimer = [this] {
    WinTimer.SetEnabled(false);
    Step([&] { app_.layout.WinTimerTick(); });
    // The current lesson's node is brought into view.
    Step([&] {
      const long node = app_.state.lesson.NodeIndex;
      if (node > 1) app_.catalogue.SelectNode(node - 1);
      app_.catalogue.SelectNode(node);
    });
  };

  fonts::BindFontSettings(app_, form1_);
  BindViewSettings(app_, form1_);
  // The first-use date: "0" (not yet) and a date that cannot be read both
  // make today the first day, so the days of use count from 1 and the
  // averages over them never divide by zero.
  app_.settings.Bind(87, {[this](const std::string& t) {
                            app::StudyStatistics& st = app_.state.stats;
                            if (!app::ParseShortDate(t)) {
                              st.FristDay = st.LastDate;
                            } else {
                              st.FristDay = t;
                            }
                            auto first = app::ParseShortDate(st.FristDay);
                            auto today = app::ParseShortDate(st.LastDate);
                            st.StudyDate = 1;
                            if (first && today)
                              st.StudyDate = static_cast<double>(
                                  std::max(1L, app::DaysBetween(*first, *today) + 1));
                            return true;
                          },
                          [this] { return app::SettingsValueText(app_.state.stats.FristDay); }});

  // The exit button and every other way of closing the main window take the
  // same exit; a close from code (the exit's own) goes through.
  form1_.ExitCommand.OnClick = [this] { ExitCommand_Click(); };
  form1_.OnQueryUnload = [this](int& cancel, int mode) {
    if (mode == ui::kFromCode || exiting_) return;
    cancel = 1;
    ExitCommand_Click();
  };
  RegisterClosing("VideoForm", [this] { app_.video.CloseVideoForm(); });
  RegisterClosing("Form2", [this] { app_.UnloadForm2(); });
  RegisterClosing("AudioRecorder", [this] { app_.recorder.Close(); });
  RegisterClosing("Form4", [this] { app_.video.CloseForm4(); });
  RegisterClosing("Form6", [this] { app_.editors.CloseForm6(); });
  RegisterClosing("Form3", [this] { app_.lookup.CloseForm3(); });
  RegisterClosing("Form15", [this] { app_.video.CloseForm15(); });
  RegisterClosing("Form17", [this] { app_.playback.CloseVolumeWindow(); });
  RegisterClosing("Form18", [this] { app_.video.CloseForm18(); });
  // Voice windows
  RegisterClosing("Form7", [this] { app_.english.Unload(); });
  RegisterClosing("Form16", [this] { app_.chinese.Unload(); });
}

void Startup::RegisterClosing(const std::string& window, std::function<void()> close) {
  for (auto& c : closing_) {
    if (c.first == window) {
      c.second = std::move(close);
      return;
    }
  }
  closing_.emplace_back(window, std::move(close));
}

bool Startup::SavedLessonExists() const {
  const app::LessonState& l = app_.state.lesson;
  if (l.CurrentBook.empty()) return false;
  return app_.folder.Exists("Book\\" + l.CurrentBook + "\\" + common::IntText(l.LessonIndex) +
                            ".dat");
}

bool Startup::FallBackToFirstLesson() {
  app::LessonState& l = app_.state.lesson;
  catalogue::Catalogue& tree = app_.catalogue;
  long node = tree.FindLessonNode(kStarterCourse, 1);
  if (node <= 0) node = tree.FirstLessonNode();
  if (node <= 0) return false;
  // Course, lesson and node are all taken from the one node, so a later
  // save writes the lesson back into its own course.
  const long keep = l.NodeIndex;
  l.NodeIndex = node;
  if (!tree.GetNodeLesson()) {
    l.NodeIndex = keep;
    return false;
  }
  l.CurrentSenIndex = 1;
  tree.SelectNode(node);
  return true;
}

void Startup::ValidatePageZoom(double before) {
  double& z = app_.state.display.PictureZoomIndex;
  if (!IsPageZoom(z)) z = before;
}

void Startup::Form1_Load(int screenDpi, const ui::Rect& workArea) {
  loading_ = true;
  loaded_ = true;
  RunLoad(screenDpi, workArea);
  loading_ = false;
  // An exit asked for while the load ran (a request to terminate, the
  // session ending, the window closed during one of its messages) is
  // carried out now, once.
  if (exitPending_) {
    exitPending_ = false;
    ExitCommand_Click();
  }
}

void Startup::RunLoad(int screenDpi, const ui::Rect& workArea) {
  app::State& s = app_.state;
  bool shown = false;

  Step([&] {
    app_.reading.RegionEditMode = 0;
    reading::ApplyRegionEditMode(app_.reading.RegionEditMode, form1_);
  });
  Step([&] { mzk(app_, form1_); });
  Step([&] { LoadLayoutIcons(app_, form1_); });
  Step([&] {
    const platform::DateTime now = clock_.Now();
    s.stats.LastDate = app::ShortDateText(std::chrono::year_month_day{
        std::chrono::year{now.year}, std::chrono::month{static_cast<unsigned>(now.month)},
        std::chrono::day{static_cast<unsigned>(now.day)}});
  });
  // The screen scale. A screen that reports no DPI is taken as the design
  // scale. A scaled window is placed and shown at once, so the learner sees
  // it while the lesson loads.
  Step([&] {
    s.display.DPI = screenDpi > 0 ? screenDpi : 96;
    s.display.DpiRatio = ui::DpiRatioFor(screenDpi);
    if (ui::NeedsScaling(screenDpi)) {
      form1_.Start(screenDpi, workArea);
      shown = true;
    }
  });
  Step([&] {
    s.speech.NoteReadSen = true;
    s.lesson.LastWordCount = 0;
    s.lesson.LastSenCount = 0;
  });
  Step([&] { app_.settings.ReadStudyLists(); });
  // The hidden window of the study-list readers holds the two lists.
  Step([&] {
    video::Form4& readers = app_.video.form4();
    readers.RichTextBox1.SetText(s.stats.StudySenList);
    readers.RichTextBox2.SetText(s.stats.StudyWordList);
  });
  Step([&] {
    // The dictionary is read on a thread of its own (the composed program
    // began the read while the main window was made): the window need not
    // wait for a large one, the first look-up does.
    app_.lookup.LoadDictionary();
  });
  Step([&] { app::mlt(app_); });
  // The read-after recorder's device on Recorder.wav.
  Step([&] { app_.readAfter.PrepareDevice(); });
  // The first size, centred in the work area; the lesson load gives the
  // window its saved or default rectangle.
  Step([&] {
    const double r = s.display.DpiRatio;
    const ui::Twips w = app::MainForm::kDesignWidth * r, h = app::MainForm::kDesignHeight * r;
    form1_.Move(workArea.left + std::max<ui::Twips>(0, (workArea.width - w) / 2),
                workArea.top + std::max<ui::Twips>(0, (workArea.height - h) / 2), w, h);
  });
  Step([&] {
    s.reading.WriteEnglishCheck = 0;
    s.reading.WriteChineseCheck = 1;
    s.reading.AllChineseCheck = "1";
    s.reading.SenChineseCheck = 1;
  });

  // The saved settings.
  const double zoomBefore = s.display.PictureZoomIndex;
  Step([&] { app_.settings.ReadSettingsFile(); });
  Step([&] { RestoreFirstGroup(app_, form1_); });
  // The subtitle window, made hidden (the saved subtitle fonts are its own).
  Step([&] { app_.video.form15().Hide(); });
  Step([&] { ValidatePageZoom(zoomBefore); });
  Step([&] { RestoreSecondGroup(app_, form1_); });
  Step([&] { app_.video.form15().Label2.SetVisible(s.reading.VideoChineseCheck == 1); });
  Step([&] { VideoLayoutMode = s.mode.ModeIndex; });
  Step([&] { app_.layout.SetFocusTimer.SetEnabled(true); });

  // The course tree, and the saved lesson or, when its file is gone, the
  // first lesson the tree holds.
  Step([&] { app_.catalogue.StartUp(); });
  Step([&] { RestoreBeforeLesson(app_); });
  Step([&] {
    if (!SavedLessonExists()) FallBackToFirstLesson();
  });
  Step([&] { app_.lesson.LoadData(); });
  Step([&] { app_.catalogue.SetTreeView(); });
  Step([&] {
    // A notebook sentence then places the preview and the course tree of
    // its source, as after a click on a sentence.
    if (s.lesson.CurrentBook == "我的笔记本" && s.mode.ModeIndex != 1) s.word.ClickSource = 1;
  });
  // The whole-sentence dictation's English: its masked model, or the
  // sentence in Arial.
  Step([&] {
    if (s.reading.WriteEnglishCheck == 0) {
      app_.sentence.SetWriteSenEnglishLabel();
    } else {
      const std::string& english = form1_.SenEnglishTextLabel.Caption();
      form1_.WriteSenEnglishLabel.SetCaption(english);
      form1_.WriteSenEnglishLabel.SetFontName("Arial");
      form1_.RichTextBox2.SetText(english);
      form1_.RichTextBox2.SetFontName("Arial");
    }
  });
  Step([&] { WinTimer.SetEnabled(true); });
  Step([&] { RestoreAfterLesson(app_, form1_); });
  // Manual word browsing records through the recorder window, loaded
  // hidden.
  Step([&] {
    if (!s.reading.WordAutoMode) app_.recorder.Load();
  });
  Step([&] { app_.video.tly(); });
  Step([&] { app_.video.EnableVideoSizeMenu(); });
  Step([&] {
    std::string results;
    std::optional<std::filesystem::path> file =
        app_.folder.Resolve("SETTING\\Results\\" + s.lesson.CurrentBook + ".dat");
    if (file && common::LoadTextDocument(*file, results)) s.lesson.LessonResultsData = results;
    form1_.BookLessonCountLabel.SetCaption(
        common::IntText(CountResultLessons(s.lesson.LessonResultsData)));
  });
  Step([&] {
    app_.layout.SetFocusTimer.SetEnabled(true);
    if (s.mode.ModeIndex == 9) app_.playback.Timer25_31.SetEnabled(true);
  });

  Step([&] { app_.layout.LoadPictureZoom(); });
  // The dictation slot and the writing buttons for the restored choices.
  Step([&] { app_.modes.SetWriteTab(); });
  Step([&] { app_.modes.SetModeCommand(); });
  // At the design scale the window is shown once the load is done, where
  // the load has put it.
  Step([&] {
    if (!shown) form1_.Show();
  });
}

void Startup::ExitCommand_Click() {
  if (loading_) {
    exitPending_ = true;
    return;
  }
  // Asked again (a termination signal while a notice of the exit's save
  // waits, or after the exit), the exit under way goes on to its end, which
  // ends the program.
  if (exiting_) return;
  exiting_ = true;
  // The main window's timers stop with it.
  WinTimer.SetEnabled(false);
  app_.layout.SetFocusTimer.SetEnabled(false);
  Step([&] {
    playback::Playback& p = app_.playback;
    // Nothing plays on while the program closes.
    p.LeaveSentence();
    for (ui::Timer* t : {&p.ReadTimer, &p.Timer19, &p.Timer25_30, &p.Timer25_31,
                         &app_.study.Timer25_20, &app_.study.Timer25_21})
      t->SetEnabled(false);
  });
  // What lasts is saved first; a failure is reported and the old files stay.
  // Before a load the state holds the start values, not what was saved:
  // nothing is written over the learner's files.
  if (loaded_) {
    Step([&] { app_.settings.SetDat(); });
    // The dictionary's last change is on the disk before the program ends.
    Step([&] { app_.lookup.Finish(); });
  }
  // The timing window's save writes the main window's sentences: it runs
  // before the main window closes.
  Step([&] { app_.timing.CloseForExit(); });
  Step([&] { form1_.Unload(); });
  CloseEveryWindow();
  exited_ = true;
  // Nothing of the program is left open: it ends, whatever window was open.
  form1_.desktop().End();
}

void Startup::CloseEveryWindow() {
  ui::Desktop& d = form1_.desktop();
  // The owner's way of closing a window (its close handler, its destruction),
  // taken once.
  auto closeThroughOwner = [this](const std::string& name) {
    for (auto& c : closing_) {
      if (c.first != name || !c.second) continue;
      std::function<void()> close = std::move(c.second);
      c.second = nullptr;
      Step([&] { close(); });
      return true;
    }
    return false;
  };
  for (const std::string& name : ClosingOrder()) closeThroughOwner(name);
  // Then every other window the program has made, whichever is open: each
  // window is on the desktop's list from its making to its destruction, so
  // none is missed, and none keeps the program running without its main
  // window (the folder held, every later start refused).
  std::vector<std::string> tried;
  for (;;) {
    ui::Form* open = nullptr;
    for (ui::Form* f : d.Forms()) {
      if (f->Loaded() && std::find(tried.begin(), tried.end(), f->Name()) == tried.end()) {
        open = f;
        break;
      }
    }
    if (open == nullptr) break;
    tried.push_back(open->Name());
    closeThroughOwner(open->Name());
    // One its owner has not closed (or that has no owner's way) is unloaded;
    // one that refuses even that is left to the program's end.
    const std::vector<ui::Form*>& now = d.Forms();
    if (std::find(now.begin(), now.end(), open) != now.end() && open->Loaded())
      Step([&] { open->Unload(); });
  }
}

}  // namespace startup
