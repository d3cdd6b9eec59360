#include "startup/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "app/typical_settings.h"
#include "catalogue/catalogue.h"
#include "common/textdoc.h"
#include "menus/form2.h"
#include "platform/clock/clock.h"
#include "startup/restore.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace startup {
namespace {

namespace fs = std::filesystem;

// A course tree as the catalogue builds it: node 1 the root, then each
// course node followed by its lesson nodes.
struct FakeTree {
  struct Node {
    std::string book;
    long lesson = 0;  // 0 for a course or grouping node
  };
  std::vector<Node> nodes{{}, {"课本", 0}};
  long selected = 0;

  void AddCourse(const std::string& book, int lessons) {
    nodes.push_back({book, 0});
    for (int i = 1; i <= lessons; ++i) nodes.push_back({book, i});
  }
};

// One run of the program on a folder: the windows, the App and the start-up
// with a fake course tree and a lesson store that records what it loads.
struct Program {
  ui::VirtualClock clock;
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  app::App app;
  app::MainForm form1{desktop};
  Startup start{app, form1, today};
  FakeTree tree;
  std::vector<std::string> loads;  // "course/lesson/sentence/mode visible?"
  std::vector<std::string> saveFailures;

  explicit Program(const fs::path& folder) : app(folder, clock) {
    app.desktop = &desktop;
    app.settings.reportFailure = [this](const std::string& m) { saveFailures.push_back(m); };
    app.settings.screenPixels = [] { return std::make_optional(std::make_pair(1366L, 768L)); };
    start.catalogue.GetNodeLesson = [this] {
      const long n = app.state.lesson.NodeIndex;
      if (n < 1 || n >= static_cast<long>(tree.nodes.size())) return false;
      app.state.lesson.CurrentBook = tree.nodes[n].book;
      app.state.lesson.LessonIndex = tree.nodes[n].lesson;
      return true;
    };
    start.catalogue.StartUp = [this] {
      if (start.catalogue.GetNodeLesson()) tree.selected = app.state.lesson.NodeIndex;
    };
    start.catalogue.FindLessonNode = [this](const std::string& book, long lesson) {
      for (std::size_t n = 1; n < tree.nodes.size(); ++n) {
        if (tree.nodes[n].book == book && tree.nodes[n].lesson == lesson)
          return static_cast<long>(n);
      }
      return 0L;
    };
    start.catalogue.FirstLessonNode = [this] {
      for (std::size_t n = 1; n < tree.nodes.size(); ++n) {
        if (tree.nodes[n].lesson > 0) return static_cast<long>(n);
      }
      return 0L;
    };
    start.catalogue.SelectNode = [this](long n) { tree.selected = n; };
    start.LoadData = [this] {
      const app::LessonState& l = app.state.lesson;
      loads.push_back(l.CurrentBook + "/" + std::to_string(l.LessonIndex) + "/" +
                      std::to_string(l.CurrentSenIndex) + "/" +
                      std::to_string(app.state.mode.ModeIndex) +
                      (form1.Visible() ? " shown" : " hidden"));
    };
  }

  void Load(int dpi = 96) { start.Form1_Load(dpi, ui::Rect{0, 0, 1366 * 15, 728 * 15}); }
  menus::Form2& menus() { return app.form2(); }
  bool Checked(const char* name, int index = -1) { return menus().Item(name, index).Checked(); }
  std::string Caption(const char* name, int index = -1) {
    return menus().Item(name, index).Caption();
  }
};

class StartupTest : public ::testing::Test {
 protected:
  test_support::TempFolder tmp;

  void Write(const std::string& relative, const std::string& text) {
    fs::path p = tmp.path() / relative;
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(common::SaveTextDocument(p, text));
  }
  std::string Read(const std::string& relative) {
    std::string text;
    EXPECT_TRUE(common::LoadTextDocument(tmp.path() / relative, text)) << relative;
    return text;
  }
  // The bundled layout in small: two courses with their lesson files.
  void MakeCourses(Program& r, bool withStarter = true) {
    if (withStarter) r.tree.AddCourse("ruzi8000v", 3);
    r.tree.AddCourse("新概念英语1", 2);
    for (const FakeTree::Node& n : r.tree.nodes) {
      if (n.lesson > 0) Write("Book/" + n.book + "/" + std::to_string(n.lesson) + ".dat", "x");
    }
  }
  void WriteSettings(std::vector<std::string> v) { Write("SETTING/SetFile.dat", app::Join(v)); }
};

TEST_F(StartupTest, KnownSettingsRestoreVariablesMarksAndCaptions) {
  std::vector<std::string> v = app::TypicalValues();
  Program r(tmp.path());
  MakeCourses(r);
  // Node 8 is lesson 2 of the second course.
  v[1] = "8";
  v[3] = "2";
  v[80] = "2026-12-15";
  WriteSettings(v);
  r.Load();

  const app::State& s = r.app.state;
  EXPECT_EQ(s.lesson.NodeIndex, 8);
  EXPECT_EQ(s.lesson.CurrentBook, "新概念英语1");
  EXPECT_EQ(s.lesson.LessonIndex, 2);
  EXPECT_EQ(s.lesson.CurrentSenIndex, 3);
  EXPECT_EQ(s.mode.ModeIndex, 2);
  ASSERT_EQ(r.loads.size(), 1u);
  EXPECT_EQ(r.loads[0], "新概念英语1/2/3/2 hidden");
  EXPECT_TRUE(r.form1.Visible());

  // Read counts and their menus (the first group).
  EXPECT_EQ(s.reading.SenReadCount, 3);
  EXPECT_TRUE(r.Checked("SenModeReadSet", 3));
  EXPECT_FALSE(r.Checked("SenModeReadSet", 0));
  EXPECT_EQ(s.reading.WriteReadCount, 2);
  EXPECT_TRUE(r.Checked("WriteModeReadSet", 2));
  EXPECT_EQ(s.reading.AllReadCount, 1);
  EXPECT_TRUE(r.Checked("AllModeReadSet", 1));
  EXPECT_EQ(s.reading.Timer3Interval, 2000);
  EXPECT_EQ(s.reading.Timer6Interval, 70000);
  // The slots and what they feed.
  EXPECT_EQ(s.reading.OrderRightRes, app::ReadNumberWay(v[136] == "0" ? "90" : v[136]));
  EXPECT_DOUBLE_EQ(s.display.PictureZoomIndex, 1.15);
  // Second group.
  EXPECT_EQ(s.reading.SenChineseCheck, 1);
  EXPECT_EQ(r.Caption("SenModeChinese"), "隐藏中文");
  EXPECT_EQ(s.reading.PlayMode, 1);
  EXPECT_TRUE(r.Checked("SenReadSet", 1));
  EXPECT_FALSE(r.Checked("SenReadSet", 0));
  EXPECT_EQ(s.mode.ClickMode, 2);
  EXPECT_TRUE(r.Checked("RSW", 0));
  EXPECT_EQ(s.reading.SetFraction, "80");
  EXPECT_TRUE(r.Checked("WriteFraSet", 2));
  EXPECT_TRUE(r.Checked("SetPass", 2));
  EXPECT_FALSE(r.Checked("WriteFraSet", 4));
  EXPECT_EQ(s.view.UseNum, app::ReadNumberWay(v[47]) + 1);
  EXPECT_EQ(s.lesson.LoadedNodeIndex, 8);
  EXPECT_EQ(r.start.VideoLayoutMode, 2);
  EXPECT_EQ(r.Checked("htm", 1), r.Checked("AutoNextLesson"));
  EXPECT_NE(r.Checked("WordOrderTab", 0), r.Checked("WordOrderTab", 1));
  // Fonts.
  EXPECT_EQ(r.form1.AllWordTextLabel[0].Font().name, v[90]);
  EXPECT_EQ(r.form1.SenChineseLabel.Font().name, v[96]);
  // After the lesson.
  EXPECT_EQ(s.mode.WriteMode, std::stoi(v[33]));
  EXPECT_EQ(s.stats.StudyTime, app::ReadNumberWay(v[74]));
  EXPECT_EQ(s.stats.SpokenNum, app::ReadNumberWay(v[76]));
  EXPECT_EQ(s.reading.WordAutoMode, *app::ReadCheckWay(v[67]));
  EXPECT_EQ(r.Checked("RecordModeSet", 0), s.reading.WordAutoMode);
  EXPECT_EQ(r.Checked("SenRecSet", 0), s.reading.RecordMode == 1);
}

TEST_F(StartupTest, EveryMenuMarkFollowsItsSettingItem) {
  struct Case {
    int item;
    std::string text;
    const char* name;
    int index;
    bool checked;
  };
  const Case cases[] = {
      {120, "1", "ReadEnd", 1, true},       {120, "3", "ReadEnd", 0, false},
      {134, "0", "bjk", 5, false},          {135, "0", "ShowKeySen", -1, false},
      {136, "0", "RightNum", 1, true},      {136, "75", "RightNum", 1, false},
      {137, "1", "ClickModeNum", 1, true},  {109, "2", "WordDic", 2, true},
      {109, "4", "WordDic", 0, false},      {10, "05", "SenModeReadSet", 4, true},
      {10, "4", "SenModeReadSet", 0, false}, {70, "8", "RecordModeReadSet", 5, true},
      {49, "0", "LessonReturnSet", 0, true}, {58, "3", "CurrentNoteIndex", 2, true},
      {63, "2", "ClickListWord", 2, true},  {88, "16512497", "BackColorSet", 1, true},
      {41, "1", "ShowTextMode", 1, true},   {42, "1", "PenStudySet", 1, true},
      {42, "1", "PenStudySet", 0, false},   {68, "4", "WordReadNumSet", 3, false},
      {68, "5", "WordReadNumSet", 3, true}, {69, "1500", "WordIntTimeSet", 2, false},
      {69, "3000", "WordIntTimeSet", 3, true}, {50, "1", "SenRecSet", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " = " + c.text);
    std::vector<std::string> v(153);
    v[c.item] = c.text;
    WriteSettings(v);
    Program r(tmp.path());
    r.Load();
    if (c.index == 0 && std::string(c.name) == "ReadEnd") {
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(r.Checked("ReadEnd", i));
    } else {
      EXPECT_EQ(r.Checked(c.name, c.index), c.checked);
    }
  }
}

TEST_F(StartupTest, NoSettingsFileGivesTheStartState) {
  Program r(tmp.path());
  MakeCourses(r);
  r.Load();
  const app::State& s = r.app.state;
  // The starter lesson, with its node, course and lesson in agreement.
  EXPECT_EQ(s.lesson.CurrentBook, "ruzi8000v");
  EXPECT_EQ(s.lesson.LessonIndex, 1);
  EXPECT_EQ(r.tree.nodes[static_cast<std::size_t>(s.lesson.NodeIndex)].book, "ruzi8000v");
  EXPECT_EQ(r.tree.selected, s.lesson.NodeIndex);
  EXPECT_EQ(s.stats.StudySenList, "*");
  EXPECT_EQ(s.mode.WriteTestMode, 0);
  EXPECT_TRUE(r.Checked("PenStudySet", 0));
  EXPECT_FALSE(r.menus().Item("LookResults").Visible());
  EXPECT_TRUE(r.Checked("SenRecSet", 1));
  EXPECT_TRUE(r.Checked("RecordModeSet", 1));
  EXPECT_TRUE(r.Checked("WordIntTimeSet", 2));
  for (const char* g : {"SenModeReadSet", "AllModeReadSet", "MiniModeReadSet"})
    EXPECT_TRUE(r.Checked(g, 0)) << g;
  EXPECT_EQ(s.view.UseNum, 0);
  EXPECT_EQ(s.stats.LastDate, "2026-12-15");
}

TEST_F(StartupTest, ScaledScreenShowsTheWindowWhileTheLessonLoads) {
  for (int dpi : {120, 96, 0}) {
    SCOPED_TRACE(dpi);
    Program r(tmp.path());
    MakeCourses(r);
    r.Load(dpi);
    const double ratio = dpi == 120 ? 0.8 : 1.0;
    EXPECT_DOUBLE_EQ(r.app.state.display.DpiRatio, ratio);
    EXPECT_EQ(r.form1.Width(), 12255 * ratio);
    EXPECT_EQ(r.form1.Height(), 9115 * ratio);
    ASSERT_EQ(r.loads.size(), 1u);
    EXPECT_EQ(r.loads[0].ends_with(" shown"), dpi == 120);
    EXPECT_TRUE(r.form1.Visible());
  }
}

TEST_F(StartupTest, MissingSavedLessonOpensALessonTheTreeHolds) {
  struct Case {
    bool withStarter;
    std::string book;
  };
  for (const Case& c : {Case{true, "ruzi8000v"}, Case{false, "新概念英语1"}}) {
    SCOPED_TRACE(c.book);
    fs::remove_all(tmp.path() / "Book");
    Program r(tmp.path());
    MakeCourses(r, c.withStarter);
    // The saved node is the last lesson of the second course; its file is gone.
    const long saved = static_cast<long>(r.tree.nodes.size()) - 1;
    const FakeTree::Node gone = r.tree.nodes[static_cast<std::size_t>(saved)];
    fs::remove(tmp.path() / "Book" / gone.book / (std::to_string(gone.lesson) + ".dat"));
    std::vector<std::string> v(153);
    v[1] = std::to_string(saved);
    v[2] = "9";
    WriteSettings(v);
    r.Load();
    const app::LessonState& l = r.app.state.lesson;
    EXPECT_EQ(l.CurrentBook, c.book);
    EXPECT_EQ(l.LessonIndex, 1);
    EXPECT_EQ(l.CurrentSenIndex, 1);
    const FakeTree::Node& node = r.tree.nodes[static_cast<std::size_t>(l.NodeIndex)];
    EXPECT_EQ(node.book, l.CurrentBook);
    EXPECT_EQ(node.lesson, l.LessonIndex);
    EXPECT_EQ(r.tree.selected, l.NodeIndex);
    ASSERT_EQ(r.loads.size(), 1u);
    EXPECT_EQ(r.loads[0], c.book + "/1/1/0 hidden");
  }
}

TEST_F(StartupTest, TestDictationShowsTheScoringItems) {
  for (const char* mode : {"0", "1"}) {
    std::vector<std::string> v(153);
    v[42] = mode;
    WriteSettings(v);
    Program r(tmp.path());
    r.Load();
    const bool test = std::string(mode) == "1";
    SCOPED_TRACE(mode);
    for (const char* item : {"WriteSet0", "WriteSet6", "LookResults", "ms7", "SetBackPass",
                             "LookTip", "LookBackResults", "ghd"})
      EXPECT_EQ(r.menus().Item(item).Visible(), test) << item;
    for (const char* item : {"OpenAutoCue", "rvt"})
      EXPECT_EQ(r.menus().Item(item).Visible(), !test) << item;
    EXPECT_EQ(r.Checked("BackTestSet", 1), test);
  }
}

TEST_F(StartupTest, ModesStartTheirOneShotTimersInOrder) {
  for (int mode : {1, 6, 9}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> v(153);
    v[3] = std::to_string(mode);
    WriteSettings(v);
    Program r(tmp.path());
    MakeCourses(r);
    std::vector<std::pair<std::string, ui::Millis>> fired;
    r.start.FinishLayout = [&] { fired.emplace_back("WinTimer", r.clock.Now()); };
    r.start.FocusModeInput = [&] { fired.emplace_back("SetFocusTimer", r.clock.Now()); };
    r.start.VoicePause = [&] { fired.emplace_back("Timer25(31)", r.clock.Now()); };
    const ui::Millis t0 = r.clock.Now();
    r.Load();
    EXPECT_EQ(r.app.state.mode.ModeIndex, mode);
    r.clock.Advance(3000);
    std::vector<std::pair<std::string, ui::Millis>> expected = {{"WinTimer", t0 + 10},
                                                                {"SetFocusTimer", t0 + 500}};
    if (mode == 9) expected.emplace_back("Timer25(31)", t0 + 1000);
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(r.start.WinTimer.Enabled());
    EXPECT_FALSE(r.start.SetFocusTimer.Enabled());
    EXPECT_FALSE(r.start.PauseTimer.Enabled());
  }
}

TEST_F(StartupTest, ExitThenStartAgainRestoresTheSameState) {
  std::string menusBefore;
  app::State before;
  ui::Font allWordBefore, senWordBefore;
  {
    std::vector<std::string> v = app::TypicalValues();
    v[1] = "4";
    v[80] = "2026-12-15";
    WriteSettings(v);
    Program r(tmp.path());
    MakeCourses(r);
    r.Load();
    r.app.state.lesson.CurrentSenIndex = 5;  // the learner moved on
    r.app.state.stats.StudySenList = "*51*52*";
    menusBefore = r.menus().Dump();
    before = r.app.state;
    allWordBefore = r.form1.AllWordTextLabel[0].Font();
    senWordBefore = r.form1.SenWordLabel[0].Font();
    r.form1.ExitCommand.RaiseClick();
    EXPECT_TRUE(r.start.Exited());
    EXPECT_TRUE(r.desktop.Ended());
    EXPECT_FALSE(r.app.HasForm2());
    EXPECT_FALSE(r.form1.Loaded());
    EXPECT_TRUE(r.saveFailures.empty());
  }
  Program r(tmp.path());
  MakeCourses(r);
  r.Load();
  const app::State& s = r.app.state;
  EXPECT_EQ(s.lesson.NodeIndex, before.lesson.NodeIndex);
  EXPECT_EQ(s.lesson.CurrentBook, before.lesson.CurrentBook);
  EXPECT_EQ(s.lesson.LessonIndex, before.lesson.LessonIndex);
  EXPECT_EQ(s.lesson.CurrentSenIndex, 5);
  EXPECT_EQ(s.mode.ModeIndex, before.mode.ModeIndex);
  EXPECT_EQ(s.stats.StudySenList, "*51*52*");
  EXPECT_EQ(s.stats.StudySenCount, 2);
  EXPECT_EQ(s.reading.SenReadCount, before.reading.SenReadCount);
  EXPECT_EQ(s.reading.Timer3Interval, before.reading.Timer3Interval);
  EXPECT_EQ(s.view.WordColor, before.view.WordColor);
  EXPECT_EQ(s.view.UseNum, before.view.UseNum + 1);
  EXPECT_EQ(s.stats.TodayStudyTime, before.stats.TodayStudyTime);
  EXPECT_EQ(r.form1.AllWordTextLabel[0].Font(), allWordBefore);
  EXPECT_EQ(r.form1.SenWordLabel[0].Font(), senWordBefore);
  EXPECT_EQ(r.menus().Dump(), menusBefore);
}

TEST_F(StartupTest, EveryWayOfClosingTakesTheSameExitInOrder) {
  Program r(tmp.path());
  MakeCourses(r);
  r.Load();
  std::vector<std::string> closed;
  bool form1GoneFirst = true;
  for (const char* w : {"Form15", "AudioRecorder", "VideoForm"}) {
    r.start.RegisterClosing(w, [&, w] {
      form1GoneFirst = form1GoneFirst && !r.form1.Loaded();
      closed.emplace_back(w);
    });
  }
  // The window manager's close box.
  EXPECT_FALSE(r.form1.RequestClose());
  EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "SetFile.dat"));
  EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "StudyData.dat"));
  EXPECT_EQ(closed, (std::vector<std::string>{"VideoForm", "AudioRecorder", "Form15"}));
  EXPECT_TRUE(form1GoneFirst);
  EXPECT_FALSE(r.app.HasForm2());
  EXPECT_TRUE(r.desktop.Ended());
  // A second request (the session ending after it) changes nothing.
  r.start.ExitCommand_Click();
  EXPECT_EQ(closed.size(), 3u);
  // No timer of the closed window ticks afterwards.
  EXPECT_FALSE(r.start.WinTimer.Enabled());
  EXPECT_FALSE(r.start.SetFocusTimer.Enabled());
}

TEST_F(StartupTest, WindowOutsideTheClosingOrderKeepsTheProgramRunning) {
  Program r(tmp.path());
  r.Load();
  ui::Form courseware(r.desktop, "Form18");
  courseware.Show();
  r.start.ExitCommand_Click();
  EXPECT_FALSE(r.desktop.Ended());
  courseware.Unload();
  EXPECT_TRUE(r.desktop.Ended());
}

TEST_F(StartupTest, ExitWhileASaveFailsReportsItAndKeepsTheOldFiles) {
  Write("SETTING/StudyData.dat", "*old*");
  Program r(tmp.path());
  r.Load();
  r.app.state.stats.StudySenList = "*new*";
  // The settings file cannot be replaced: a folder stands in its place.
  fs::create_directories(tmp.path() / "SETTING" / "SetFile.dat");
  r.start.ExitCommand_Click();
  ASSERT_EQ(r.saveFailures.size(), 1u);
  EXPECT_NE(r.saveFailures[0].find("SetFile.dat"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(tmp.path() / "SETTING" / "SetFile.dat"));
  // The other files were still written, and the windows closed all the same.
  EXPECT_EQ(Read("SETTING/StudyData.dat"), "*new*");
  EXPECT_TRUE(r.desktop.Ended());
}

TEST_F(StartupTest, DamagedValuesFallBackToTheirStartValues) {
  std::vector<std::string> v(153);
  v[89] = "0";
  v[90] = "";
  v[94] = "-3";
  v[96] = "";
  v[87] = "2026-13-45";
  v[139] = "2";
  WriteSettings(v);
  Program r(tmp.path());
  r.Load();
  // The fonts keep their start values (the window's design fonts).
  EXPECT_EQ(r.form1.AllWordTextLabel[0].Font().size, 14.25);
  EXPECT_EQ(r.form1.AllWordTextLabel[0].Font().name, "Times New Roman");
  EXPECT_EQ(r.form1.SenWordLabel[0].Font().size, 15);
  EXPECT_EQ(r.form1.SenChineseLabel.Font().name, "新宋体");
  // An unreadable first-use date counts as a first use today.
  EXPECT_EQ(r.app.state.stats.FristDay, "2026-12-15");
  EXPECT_EQ(r.app.state.stats.StudyDate, 1);
  EXPECT_DOUBLE_EQ(r.app.state.display.PictureZoomIndex, 1.0);
}

TEST(ResultLessons, CountsTheLessonsWithAResult) {
  EXPECT_EQ(CountResultLessons(""), 0);
  EXPECT_EQ(CountResultLessons("^★85^☆60^"), 2);
  EXPECT_EQ(CountResultLessons("^★85^☆60"), 1);
  EXPECT_EQ(CountResultLessons("^0^★1^^"), 1);
  EXPECT_EQ(CountResultLessons("no carets"), 0);
}

}  // namespace
}  // namespace startup

namespace startup {
namespace {

// The start-up with the real course tree on the bundled program folder.
class BundledStartupTest : public ::testing::Test {
 protected:
  test_support::TempFolder tmp;

  BundledStartupTest() {
    const fs::path bundled = ES_PROGRAM_DIR;
    for (const char* dir : {"Book", "SETTING"})
      fs::copy(bundled / dir, tmp.path() / dir, fs::copy_options::recursive);
    fs::remove(tmp.path() / "SETTING" / "SetFile.dat");
    fs::remove(tmp.path() / "SETTING" / "lib.dll");
  }
};

struct BundledProgram {
  ui::VirtualClock clock;
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  app::App app;
  app::MainForm form1{desktop};
  std::unique_ptr<Startup> start;
  std::vector<std::string> loads;

  explicit BundledProgram(const fs::path& folder) : app(folder, clock) {
    app.desktop = &desktop;
    catalogue::Controls tree;
    tree.Form1 = &form1;
    tree.TreeView1 = &form1.TreeView1;
    app.catalogue.Bind(tree);
    app.catalogue.BindMenus(app.form2());
    start = std::make_unique<Startup>(app, form1, today);
    start->BindCourseTree(form1.TreeView1);
    app.calls.LoadData = [this] {
      loads.push_back(app.state.lesson.CurrentBook + "/" +
                      std::to_string(app.state.lesson.LessonIndex));
    };
    start->Form1_Load(96, ui::Rect{0, 0, 1366 * 15, 728 * 15});
  }
  const ui::TreeNode* Selected() const { return form1.TreeView1.SelectedItem(); }
};

TEST_F(BundledStartupTest, FirstStartOpensTheFirstLessonTheTreeHolds) {
  // The bundled tree lists the textbook and the notebook; the starter
  // course has files but no place in the tree, so the textbook opens.
  BundledProgram p(tmp.path());
  const app::LessonState& l = p.app.state.lesson;
  ASSERT_NE(p.Selected(), nullptr);
  EXPECT_EQ(p.Selected()->Index(), l.NodeIndex);
  EXPECT_EQ(p.Selected()->Parent()->Key(), l.CurrentBook);
  EXPECT_EQ(p.Selected()->Parent()->Index(), 1);
  EXPECT_EQ(l.LessonIndex, 1);
  EXPECT_TRUE(p.app.folder.Exists("Book\\" + l.CurrentBook + "\\1.dat"));
  EXPECT_EQ(p.loads, std::vector<std::string>{l.CurrentBook + "/1"});
}

TEST_F(BundledStartupTest, ASavedLessonComesBack) {
  long node = 0;
  {
    BundledProgram p(tmp.path());
    // The learner opens lesson 2 of the first course and leaves.
    node = p.app.state.lesson.NodeIndex + 1;
    p.app.state.lesson.NodeIndex = node;
    ASSERT_TRUE(p.app.catalogue.GetNodeLesson());
    p.app.state.lesson.CurrentSenIndex = 4;
    p.app.state.mode.ModeIndex = 6;
    p.start->ExitCommand_Click();
  }
  BundledProgram p(tmp.path());
  EXPECT_EQ(p.app.state.lesson.NodeIndex, node);
  EXPECT_EQ(p.Selected()->Parent()->Key(), p.app.state.lesson.CurrentBook);
  EXPECT_EQ(p.app.state.lesson.LessonIndex, 2);
  EXPECT_EQ(p.app.state.lesson.CurrentSenIndex, 4);
  EXPECT_EQ(p.app.state.mode.ModeIndex, 6);
  EXPECT_EQ(p.Selected()->Index(), node);
}

}  // namespace
}  // namespace startup
