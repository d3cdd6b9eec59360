#include "startup/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "app/typical_settings.h"
#include "catalogue/catalogue.h"
#include "common/number.h"
#include "common/textdoc.h"
#include "menus/form2.h"
#include "platform/clock/clock.h"
#include "platform/media/fake_media_player.h"
#include "startup/restore.h"
#include "test_support/fifo.h"
#include "test_support/full_disk.h"
#include "test_support/immutable_file.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"
#include "video/windows.h"

namespace startup {
namespace {

namespace fs = std::filesystem;

// The course tree the catalogue builds, node by node: each course node
// followed by its lesson nodes ([0] unused).
struct FakeTree {
  struct Node {
    std::string book;
    long lesson = 0;  // 0 for a course node
  };
  std::vector<Node> nodes{{}, {"课本", 0}};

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
    catalogue::Controls controls;
    controls.Form1 = &form1;
    controls.TreeView1 = &form1.TreeView1;
    app.catalogue.Bind(controls);
    app.catalogue.Courses.clear();
    app.lesson.LoadStandIn = [this] {
      const app::LessonState& l = app.state.lesson;
      loads.push_back(l.CurrentBook + "/" + std::to_string(l.LessonIndex) + "/" +
                      std::to_string(l.CurrentSenIndex) + "/" +
                      std::to_string(app.state.mode.ModeIndex) +
                      (form1.Visible() ? " shown" : " hidden"));
    };
  }
  // The selected node of the tree, 0 when none.
  long Selected() const {
    const ui::TreeNode* n = form1.TreeView1.SelectedItem();
    return n ? n->Index() : 0;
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
    std::string list;
    for (const FakeTree::Node& n : r.tree.nodes) {
      if (n.book.empty()) continue;
      if (n.lesson == 0) {
        r.app.catalogue.Courses.push_back(n.book);
        list = "^";
      } else {
        Write("Book/" + n.book + "/" + std::to_string(n.lesson) + ".dat", "x");
        list += "第" + std::to_string(n.lesson) + "课^";
        Write("SETTING/BookList/" + n.book + ".dat", list);
      }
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

// Every item of the settings line, each with a value that differs from its
// start value: where the start-up puts it, and what the next save writes
// back from that target.
TEST_F(StartupTest, EveryItemReachesItsTargetAndIsWrittenBackFromIt) {
  using Get = std::function<std::string(Program&)>;
  struct Row {
    int item;
    std::string text;    // as stored
    Get target;          // the live target, as text
    std::string expect;  // what the target holds after the start
    std::string back;    // written back; empty: the stored text
  };
  auto num = [](double v) { return common::NumberText(v); };
  auto tf = [](bool b) { return std::string(b ? "True" : "False"); };
  auto mark = [tf](const char* name, int index = -1) {
    return Get([tf, name, index](Program& p) { return tf(p.Checked(name, index)); });
  };
  auto caption = [](int cell) {
    return Get([cell](Program& p) { return p.form1.Label1[cell].Caption(); });
  };
  auto size = [num](ui::Control& (*of)(Program&)) {
    return Get([num, of](Program& p) { return num(of(p).Font().size); });
  };
  auto name = [](ui::Control& (*of)(Program&)) {
    return Get([of](Program& p) { return of(p).Font().name; });
  };
  auto state = [num](auto member) {
    return Get([num, member](Program& p) {
      const auto& v = member(p.app.state);
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
        return v;
      } else {
        return num(static_cast<double>(v));
      }
    });
  };
#define S(expr) state([](const app::State& s) -> const auto& { return s.expr; })
#define C(expr) [](Program& p) -> ui::Control& { return p.form1.expr; }
  std::vector<Row> rows = {
      {1, "8", S(lesson.NodeIndex), "8", ""},
      {2, "3", S(lesson.CurrentSenIndex), "3", ""},
      {3, "2", S(mode.ModeIndex), "2", ""},
      {4, "-1200", [num](Program& p) { return num(p.form1.MainPicture.Top()); }, "-1200", ""},
      {5, "300", [num](Program& p) { return num(p.form1.MoveImage.Top()); }, "300", ""},
      {6, "1", S(display.WindowsMode), "1", ""},
      {7, "0", S(reading.AllChineseCheck), "0", ""},
      {8, "2", S(mode.ClickMode), "2", ""},
      {9, "80", S(reading.SetFraction), "80", ""},
      {10, "3", S(reading.SenReadCount), "3", ""},
      {11, "2000", S(reading.Timer3Interval), "2000", ""},
      {12, "2", S(reading.WriteReadCount), "2", ""},
      {13, "3000", S(reading.Timer4Interval), "3000", ""},
      {14, "1", S(reading.AllReadCount), "1", ""},
      {15, "10", S(reading.Timer5Interval), "10", ""},
      {16, "5", S(reading.ClickReadCount), "5", ""},
      {17, "70000", S(reading.Timer6Interval), "70000", ""},
      {18, "8", S(reading.PenReadCount), "8", ""},
      {19, "1000", S(reading.Timer7Interval), "1000", ""},
      {20, "0", S(reading.SenChineseCheck), "0", ""},
      {21, "1", S(reading.ClickChineseCheck), "1", ""},
      {22, "1", S(reading.WordChineseCheck), "1", ""},
      {23, "1", S(reading.WriteEnglishCheck), "1", ""},
      {24, "0", S(reading.WriteChineseCheck), "0", ""},
      {25, "1", S(reading.PlayMode), "1", ""},
      {26, "1", S(reading.VideoEnglishCheck), "1", ""},
      {27, "1", S(reading.VideoChineseCheck), "1", ""},
      {28, "32768", S(view.WordColor), "32768", ""},
      {29, "True", mark("CurrentWordChinese"), "True", ""},
      {30, "True", mark("CurrentWordPron"), "True", ""},
      {31, "True", mark("CurrentWordEnglish"), "True", ""},
      {32, "True", mark("CurrentWordRead"), "True", ""},
      {33, "1", S(mode.WriteMode), "1", ""},
      {34, "1", S(view.SoundEngineIndex), "1", ""},
      {35, "1", S(reading.ShowSenIndex), "1", ""},
      {36, "10", S(reading.OrderReadCount), "10", ""},
      {37, "5000", S(reading.Timer9Interval), "5000", ""},
      {38, "20", S(reading.BackReadCount), "20", ""},
      {39, "80000", S(reading.Timer10Interval), "80000", ""},
      {40, "65280", S(view.SenColor), "65280", ""},
      {41, "1", S(mode.ShowLessonMode), "1", ""},
      {42, "1", S(mode.WriteTestMode), "1", ""},
      {43, "2", S(reading.MiniReadCount), "2", ""},
      {44, "20000", S(reading.Timer12Interval), "20000", ""},
      {45, "1", S(reading.MiniShowChinese), "1", ""},
      {46, "1", S(view.MoreLessonShown), "1", ""},
      {47, "41", S(view.UseNum), "42", "42"},
      {48, "7", S(view.ReservedItem48), "7", ""},
      {49, "1", S(reading.MiniNextLesson), "1", ""},
      {50, "1", S(reading.RecordMode), "1", ""},
      {51, "True", mark("CueChinese"), "True", ""},
      {52, "True", mark("CueFrist"), "True", ""},
      {53, "True", mark("CueRead"), "True", ""},
      {54, "True", mark("CuePron"), "True", ""},
      {55, "True", mark("CueWord"), "True", ""},
      {56, "1", S(reading.AutoCueMode), "1", ""},
      {57, "True", mark("CurrentWordFrist"), "True", ""},
      {58, "3", S(note.NoteBookIndex), "3", ""},
      {59, "1", S(reading.GetChineseCheck), "1", ""},
      {60, "1", S(reading.OrderChineseCheck), "1", ""},
      {61, "1", S(reading.BackChineseCheck), "1", ""},
      {62, "2", S(reading.CueOrderMode), "2", ""},
      {63, "2", S(mode.WordStudyIndex), "2", ""},
      {64, "1", S(reading.CloseWord), "1", ""},
      {65, "True", mark("WriteReadWord"), "True", ""},
      {66, "True", mark("BackReadWord"), "True", ""},
      {67, "True", S(reading.WordAutoMode), "1", ""},
      {68, "5", S(reading.WordReadCount), "5", ""},
      {69, "3000", [num](Program& p) { return num(p.app.playback.Timer25_11.Interval()); }, "3000",
       ""},
      {70, "3", S(reading.RecordReadCount), "3", ""},
      {71, "90000", S(reading.RecordInterval), "90000", ""},
      {72, "True", mark("WordLate"), "True", ""},
      {73, "False", mark("AutoNextLesson"), "False", ""},
      {74, "3600", S(stats.StudyTime), "3600", ""},
      {75, "1800", S(stats.SpokenTime), "1800", ""},
      {76, "250", S(stats.SpokenNum), "250", ""},
      {77, "True", mark("WordOrderTab", 0), "True", ""},
      {78, "False", mark("ReadWordSen"), "False", ""},
      {79, "123", caption(172), "123", ""},
      {80, "2026-12-15", caption(207), "2026-12-15", ""},
      {81, "4", caption(201), "4", ""},
      {82, "9", caption(202), "9", ""},
      {83, "6", caption(200), "6", ""},
      {84, "11", caption(199), "11", ""},
      {85, "600", S(stats.TodayStudyTime), "600", ""},
      {86, "300", S(stats.TodaySpokenTime), "300", ""},
      {87, "2026-12-6", S(stats.FristDay), "2026-12-6", ""},
      {88, "13430215",
       [num](Program& p) { return num(p.form1.AllWordTextPicture.BackColor()); }, "13430215", ""},
      {89, "16.5", size(C(AllWordTextLabel[0])), "16.5", ""},
      {90, "Georgia", name(C(AllWordTextLabel[0])), "Georgia", ""},
      {91, "12", size(C(AllChineseLabel[0])), "12", ""},
      {92, "宋体", name(C(AllChineseLabel[0])), "宋体", ""},
      {93, "Verdana", name(C(SenWordLabel[0])), "Verdana", ""},
      {94, "18", size(C(SenWordLabel[0])), "18", ""},
      {95, "12", size(C(SenChineseLabel)), "12", ""},
      {96, "黑体", name(C(SenChineseLabel)), "黑体", ""},
      {97, "30", [num](Program& p) { return num(p.app.video.form15().Label1[0].Font().size); },
       "30", ""},
      {98, "Tahoma", [](Program& p) { return p.app.video.form15().Label1[0].Font().name; },
       "Tahoma", ""},
      {99, "20", [num](Program& p) { return num(p.app.video.form15().Label2.Font().size); }, "20",
       ""},
      {100, "楷体", [](Program& p) { return p.app.video.form15().Label2.Font().name; }, "楷体",
       ""},
      {101, "13.5", size(C(MiniEnglishTextLabel[0])), "13.5", ""},
      {102, "Courier New", name(C(MiniEnglishTextLabel[0])), "Courier New", ""},
      {103, "9", size(C(MiniChineseTextLabel)), "9", ""},
      {104, "仿宋", name(C(MiniChineseTextLabel)), "仿宋", ""},
      {105, "255", S(view.ToolColor), "255", ""},
      {106, "3", S(view.CurrentVideoSize), "3", ""},
      {107, "65280", [num](Program& p) { return num(p.form1.Label1[220].BackColor()); }, "65280", ""},
      {108, "16711935", [num](Program& p) { return num(p.form1.Label1[221].BackColor()); },
       "16711935", ""},
      {109, "2", S(view.DicIndex), "2", ""},
      {110, "现在进行时", S(view.GraLesson), "现在进行时", ""},
      {111, "2", S(user.PickIndex), "2", ""},
      {114, "我的课本", S(user.PickBook), "我的课本", ""},
      {116, "课本A", S(user.NewBook1), "课本A", ""},
      {117, "课本B", S(user.NewBook2), "课本B", ""},
      {118, "课本C", S(user.NewBook3), "课本C", ""},
      {136, "80", S(reading.OrderRightRes), "80", ""},
      {138, "12", S(view.RegionWordIndex), "12", ""},
      {139, "1.3", S(display.PictureZoomIndex), "1.3", ""},
  };
#undef S
#undef C
  // The other slots keep their text as stored.
  for (int k = 111; k <= 152; ++k) {
    if (std::any_of(rows.begin(), rows.end(), [k](const Row& r) { return r.item == k; })) continue;
    const int slot = k - 110;
    rows.push_back({k, "t" + std::to_string(slot),
                    [slot](Program& p) { return p.app.state.slots.TM[slot]; },
                    "t" + std::to_string(slot), ""});
  }
  ASSERT_EQ(rows.size(), 152u);

  std::vector<std::string> v(153);
  for (const Row& row : rows) v[static_cast<std::size_t>(row.item)] = row.text;
  WriteSettings(v);
  Program r(tmp.path());
  MakeCourses(r);
  r.Load();
  const app::SettingsLine written = app::SplitSettingsLine(r.app.settings.ComposeLine());
  std::vector<bool> seen(153);
  for (const Row& row : rows) {
    SCOPED_TRACE("item " + std::to_string(row.item) + " = " + row.text);
    seen[static_cast<std::size_t>(row.item)] = true;
    EXPECT_TRUE(r.app.settings.IsBound(row.item));
    EXPECT_EQ(row.target(r), row.expect);
    EXPECT_EQ(written.Item(row.item).value_or("(none)"), row.back.empty() ? row.text : row.back);
  }
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 152);
  // The days of use count from the first-use date.
  EXPECT_EQ(r.app.state.stats.StudyDate, 10);
}

// The saved fonts reach every control that shares them: the English font
// is the sentence views' word pattern's, the Chinese font their Chinese
// line's, the recall view and the word list follow the full text.
TEST_F(StartupTest, SavedFontsReachEveryControlThatSharesThem) {
  std::vector<std::string> v(153);
  v[89] = "16";
  v[90] = "Georgia";
  v[91] = "11";
  v[92] = "宋体";
  v[93] = "Verdana";
  v[94] = "18";
  v[95] = "12";
  v[96] = "黑体";
  v[99] = "20";
  v[100] = "楷体";
  v[101] = "13.5";
  v[102] = "Courier New";
  v[103] = "9";
  v[104] = "仿宋";
  WriteSettings(v);
  Program r(tmp.path());
  app::MainForm& f = r.form1;
  r.Load();
  struct Case {
    const char* what;
    const ui::Control& c;
    std::string name;  // empty: the design name stays
    double size;       // 0: the design size stays
  };
  const std::string designChinese = "新宋体";
  const Case cases[] = {
      {"SenNoteText", f.SenNoteText, designChinese, 12},
      {"CurrentWordTextLabel(0)", f.CurrentWordTextLabel[0], "Verdana", 12},
      {"CurrentWordTextLabel(1)", f.CurrentWordTextLabel[1], "Arial", 12},
      {"CurrentWordTextLabel(2)", f.CurrentWordTextLabel[2], designChinese, 12},
      {"CurrentWordTextLabel(3)", f.CurrentWordTextLabel[3], "Verdana", 12},
      {"CurrentWordWriteText", f.CurrentWordWriteText, "Verdana", 18},
      {"CurrentWordSenLabel(0)", f.CurrentWordSenLabel[0], "Verdana", 0},
      {"OrderLabel(0)", f.OrderLabel[0], "Verdana", 0},
      {"ShowClickLabel(0)", f.ShowClickLabel[0], "Verdana", 0},
      {"ClickWordLabel(0)", f.ClickWordLabel[0], "Verdana", 0},
      {"ClickWordChineseLabel", f.ClickWordChineseLabel, "黑体", 12},
      {"BackLabel(0)", f.BackLabel[0], "Verdana", 0},
      {"BackText", f.BackText, "Verdana", 0},
      {"Label1(67)", f.Label1[67], "Verdana", 0},
      {"WriteWordLabel(0)", f.WriteWordLabel[0], "Verdana", 0},
      {"WriteWordText", f.WriteWordText, "Verdana", 18},
      {"Text1(2)", f.Text1[2], "Verdana", 0},
      {"WriteWordChineseLabel", f.WriteWordChineseLabel, "黑体", 12},
      {"WriteSenEnglishLabel", f.WriteSenEnglishLabel, "Verdana", 18},
      {"RichTextBox2", f.RichTextBox2, "Verdana", 18},
      {"WriteText", f.WriteText, "Verdana", 18},
      {"WriteSenChineseLabel", f.WriteSenChineseLabel, "黑体", 12},
      {"Label1(142)", f.Label1[142], "Verdana", 18 * 1.458},
      {"Label1(143)", f.Label1[143], "", 18 * 0.55},
      {"Label1(144)", f.Label1[144], "黑体", 12},
      {"RecordWordLabel(0)", f.RecordWordLabel[0], "Verdana", 18 * 0.79},
      {"VoiceChineseTextLabel", f.VoiceChineseTextLabel, "黑体", 12},
      {"Text1(3)", f.Text1[3], "Verdana", 0},
      {"SenNumLabel(0)", f.SenNumLabel[0], "Arial", 11},
      {"CueWordTextLabel", f.CueWordTextLabel, "Verdana", 0},
      {"WordPronTextLabel", f.WordPronTextLabel, "pron", 0},
      {"Label1(153)", f.Label1[153], "Arial", 0},
      {"Label1(158)", f.Label1[158], "Arial", 0},
      {"Label1(161)", f.Label1[161], "Arial", 0},
      {"Label1(56)", f.Label1[56], "Times New Roman", 0},
      {"Label1(53)", f.Label1[53], "黑体", 12},
      {"Label1(55)", f.Label1[55], "楷体", 20},
      {"Label1(57)", f.Label1[57], "Verdana", 18},
      {"Label4(0)", f.Label4[0], "Verdana", 18},
      {"Label1(59)", f.Label1[59], "Verdana", 18},
      {"Label1(60)", f.Label1[60], "Verdana", 18},
      {"Label1(75)", f.Label1[75], "Courier New", 13.5},
      {"Label1(76)", f.Label1[76], "仿宋", 9},
      {"Label1(152)", f.Label1[152], "Verdana", 0},
      {"Label1(114)", f.Label1[114], "黑体", 12},
      {"Label1(122)", f.Label1[122], "黑体", 12},
      {"Label1(151)", f.Label1[151], "黑体", 12},
      {"EnglishTextLabel(0)", f.EnglishTextLabel[0], "Georgia", 16},
      {"Text2(0)", f.Text2[0], "Georgia", 16},
      {"WordEnglishLabel(0)", f.WordEnglishLabel[0], "Georgia", 16},
      {"WordPronLabel(0)", f.WordPronLabel[0], "", 16 * 0.684},
      {"WordChineseLabel(0)", f.WordChineseLabel[0], "宋体", 16 * 0.74},
      {"ChineseTextLabel(0)", f.ChineseTextLabel[0], "宋体", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.name.empty()) {
      EXPECT_EQ(c.c.Font().name, c.name);
    }
    if (c.size > 0) {
      EXPECT_NEAR(c.c.Font().size, c.size, 1e-4);
    }
  }
  // A label made for a lesson copies its pattern, and with it the font.
  EXPECT_EQ(f.AllWordTextLabel.LoadOnce(1).Font(), f.AllWordTextLabel[0].Font());
}

// The colours: the cover colours over the recall lines and as the text of
// the Chinese cover labels, the text-area colour over the views, the
// theme's bar colour, the key-sentence highlight on the word pattern.
TEST_F(StartupTest, SavedColoursSpreadOverTheViews) {
  struct Theme {
    std::string area;  // item 88
    int checked;       // BackColorSet item, -1 none
    ui::Color bar;     // Label1(134)
  };
  const Theme themes[] = {{"16512497", 1, ui::Rgb(237, 237, 237)},
                          {"16777215", 0, ui::Rgb(245, 245, 245)},
                          {"13430215", 2, ui::Rgb(227, 227, 227)},
                          {"12345", -1, ui::Rgb(245, 245, 245)},
                          {"", -1, ui::Rgb(245, 245, 245)}};
  for (const Theme& t : themes) {
    SCOPED_TRACE("item 88 = " + t.area);
    std::vector<std::string> v(153);
    v[88] = t.area;
    v[107] = "65280";
    v[108] = "16711935";
    v[40] = "65535";
    v[135] = t.checked == 1 ? "0" : "1";  // the key-sentence highlight
    WriteSettings(v);
    Program r(tmp.path());
    app::MainForm& f = r.form1;
    r.Load();
    const ui::Color area = t.area.empty() ? ui::kBlack : static_cast<ui::Color>(std::stol(t.area));
    EXPECT_EQ(f.AllWordTextPicture.BackColor(), area);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(r.Checked("BackColorSet", i), i == t.checked) << i;
    EXPECT_EQ(f.Label1[134].BackColor(), t.bar);
    EXPECT_EQ(f.Picture7[45].BackColor(), t.bar);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &f.Picture7[37], &f.Picture7[35], &f.Picture7[42], &f.Picture7[3], &f.Picture7[11],
             &f.NoneNotePicture, &f.SenNoteText, &f.Text1[3], &f.WriteWordText, &f.RichTextBox2,
             &f.WriteText, &f.BackText, &f.CurrentWordWriteText, &f.AllWordMainPicture,
             &f.WordListPicture, &f.TextPicture, &f.MainPicture})
      EXPECT_EQ(c->BackColor(), area) << c->Name();
    for (int i : {3, 4, 5, 7, 13, 0, 10, 8}) EXPECT_EQ(f.ModeShape[i].FillColor(), area) << i;
    EXPECT_EQ(f.EnglishTextLabel[0].BackColor(), 65280u);
    EXPECT_EQ(f.ChinesePointLabel[0].BackColor(), 16711935u);
    EXPECT_EQ(f.ChineseTextLabel[0].BackColor(), 16711935u);
    for (int i : {114, 151, 115, 117, 119, 121, 122}) EXPECT_EQ(f.Label1[i].ForeColor(), 16711935u) << i;
    // The Chinese lines themselves are black: only their covers take the colour.
    for (int i : {116, 118, 120}) EXPECT_EQ(f.Label1[i].ForeColor(), ui::kBlack) << i;
    EXPECT_EQ(f.AllWordTextLabel[0].BackColor(), t.checked == 1 ? area : 65535u);
    EXPECT_EQ(f.AllWordTextLabel[0].BackStyle(), 0);
  }
}

// The places the start-up gives: the page view, the word rows' left edge
// (label 0 ends where word 1 starts), the word-browse stack, the recall
// view's Chinese line and the marker under the saved mode's tab.
TEST_F(StartupTest, PlacesFollowTheFontsAndTheScreenScale) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    const double ratio = dpi == 120 ? 0.8 : 1.0;
    std::vector<std::string> v(153);
    v[3] = "5";
    WriteSettings(v);
    Program r(tmp.path());
    app::MainForm& f = r.form1;
    // Two letters of the 15-point pattern measure 300 twips (its font is
    // scaled with the window on a 120-DPI screen).
    f.SenWordLabel[0].SetCaption("ab");
    r.Load(dpi);
    EXPECT_DOUBLE_EQ(f.ImageModePicture.Left(), 2760 * ratio);
    EXPECT_DOUBLE_EQ(f.ImageModePicture.Top(), 1035 * ratio);
    EXPECT_DOUBLE_EQ(f.SenWordLabel[0].Width(), 300 * ratio);
    EXPECT_DOUBLE_EQ(f.SenWordLabel[0].Left() + f.SenWordLabel[0].Width(), 390 * ratio);
    for (ui::ControlArray<ui::Label>* row : {&f.BackLabel, &f.ShowClickLabel, &f.WriteWordLabel,
                                             &f.OrderLabel, &f.ClickWordLabel, &f.CurrentWordSenLabel})
      EXPECT_EQ((*row)[0].Left(), f.SenWordLabel[0].Left()) << (*row)[0].Name();
    EXPECT_DOUBLE_EQ(f.Label1[143].Top(), f.Label1[142].Top() + f.Label1[142].Height() + 90 * ratio);
    EXPECT_DOUBLE_EQ(f.Label1[144].Top(), f.Label1[143].Top() + f.Label1[143].Height() + 150 * ratio);
    EXPECT_DOUBLE_EQ(f.RecordWordLabel[0].Top(),
                     f.Label1[144].Top() + f.Label1[144].Height() + 200 * ratio);
    EXPECT_DOUBLE_EQ(f.RecordWordLabel[0].Left() + f.RecordWordLabel[0].Width(), 390 * ratio);
    EXPECT_DOUBLE_EQ(f.SenNumLabel[0].Font().size, 11 * ratio);
    // The recall Chinese line's bottom lies 210 twips under its design top.
    EXPECT_DOUBLE_EQ(f.ChineseTextLabel[0].Top() + f.ChineseTextLabel[0].Height(),
                     (-135 + 210) * ratio);
    EXPECT_DOUBLE_EQ(f.IconImage[16].Left(), f.TabImage[5].Left());
    EXPECT_DOUBLE_EQ(f.ModeShape[18].Left(), f.TabImage[5].Left() - 30 * ratio);
    EXPECT_DOUBLE_EQ(f.ModeShape[27].Left(), f.ModeShape[18].Left() + 15 * ratio);
  }
  // A mode without a tab leaves the marker where it is.
  std::vector<std::string> v(153);
  v[3] = "12";
  WriteSettings(v);
  Program r(tmp.path());
  const double before = r.form1.IconImage[16].Left();
  r.Load();
  EXPECT_EQ(r.form1.IconImage[16].Left(), before);
}

// Each show-Chinese switch shows its view's Chinese line or the cover
// label in its place; sentence study also shows the note box with its line.
TEST_F(StartupTest, ChineseSwitchesShowTheLineOrItsCover) {
  for (const char* shown : {"0", "1"}) {
    SCOPED_TRACE(shown);
    std::vector<std::string> v(153);
    for (int k : {20, 21, 22, 59, 60, 61}) v[k] = shown;
    WriteSettings(v);
    Program r(tmp.path());
    app::MainForm& f = r.form1;
    r.Load();
    const bool on = std::string(shown) == "1";
    const struct {
      ui::Label& line;
      int cover;
    } pairs[] = {{f.SenChineseLabel, 114}, {f.ClickWordChineseLabel, 122},
                 {f.WriteWordChineseLabel, 115}, {f.Label1[118], 119},
                 {f.Label1[120], 121}, {f.Label1[116], 117}};
    for (const auto& p : pairs) {
      EXPECT_EQ(p.line.Visible(), on) << p.line.Name() << p.line.Index();
      EXPECT_EQ(f.Label1[p.cover].Visible(), !on) << p.cover;
      if (!on) {
        EXPECT_EQ(p.line.MousePointer(), ui::MousePointer::kCustom);
      }
    }
    EXPECT_EQ(f.SenNoteText.Visible(), on);
    // No note yet: the empty-note picture stands in the note box's place.
    EXPECT_EQ(f.NoneNotePicture.Visible(), on);
  }
}

// The sound engine: "2" or no number asks for the media player's window;
// without it the backup engine serves and that choice is saved.
TEST_F(StartupTest, SoundEngineFallsBackWithoutTheMediaPlayer) {
  struct Case {
    std::string stored;
    bool playerMade;
    std::string engine;
    bool asked;
  };
  const Case cases[] = {{"1", true, "1", false}, {"2", true, "2", true}, {"2", false, "1", true},
                        {"0", true, "0", false}, {"", true, "", true},  {"", false, "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item 34 = \"" + c.stored + "\", player " + (c.playerMade ? "made" : "missing"));
    std::vector<std::string> v(153);
    v[34] = c.stored;
    WriteSettings(v);
    Program r(tmp.path());
    r.app.BindMainForm(r.form1);
    bool asked = false;
    platform::FakeMediaPlayer player(r.clock);
    // Asked by the restore, before the lesson loads (later steps of the
    // default engine make the window too).
    r.app.video.MediaComponent = [&]() -> platform::MediaPlayer* {
      if (r.loads.empty()) asked = true;
      return c.playerMade ? &player : nullptr;
    };
    r.Load();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(r.app.state.view.SoundEngineIndex, c.engine);
    EXPECT_EQ(r.app.state.view.WmpEnable, c.playerMade && c.engine != "1" ? 1 : 0);
    EXPECT_EQ(r.menus().Item("PlayRate").Visible(), c.engine != "1");
    EXPECT_EQ(r.app.playback.Option3->Value(), c.engine == "1");
    EXPECT_EQ(r.app.playback.Option4->Value(), c.engine != "1");
    EXPECT_EQ(app::SplitSettingsLine(r.app.settings.ComposeLine()).Item(34), c.engine);
  }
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
      {68, "5", "WordReadNumSet", 3, true}, {68, "0", "WordReadNumSet", 0, true},
      {68, "", "WordReadNumSet", 0, true},  {69, "1500", "WordIntTimeSet", 2, false},
      {69, "3000", "WordIntTimeSet", 3, true}, {50, "1", "SenRecSet", 0, true},
      {73, "False", "htm", 1, false},       {73, "True", "htm", 1, true},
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

// A scored dictation opens with its progress panel: the mode is shown
// before the test setting is read, and the panel must follow that setting.
TEST_F(StartupTest, ASavedScoredDictationOpensWithItsProgressPanel) {
  const struct {
    const char* mode;
    const char* test;
    bool shown;
  } cases[] = {{"4", "1", true}, {"4", "0", false}, {"7", "1", false}, {"11", "1", true},
               {"11", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + ", test " + c.test);
    std::vector<std::string> v(153);
    v[3] = c.mode;
    v[42] = c.test;
    WriteSettings(v);
    Program r(tmp.path());
    MakeCourses(r);
    r.Load();
    EXPECT_EQ(r.form1.Picture7[27].Visible(), c.shown);
    if (c.shown) {
      // With its caption "完成：" and the count beside it.
      EXPECT_TRUE(r.form1.Label1[26].ShownInWindow());
      EXPECT_TRUE(r.form1.Label1[27].ShownInWindow());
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
  EXPECT_EQ(r.Selected(), s.lesson.NodeIndex);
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
  EXPECT_TRUE(r.menus().Item("bjk", 5).Checked());  // continuous play of the full text
  EXPECT_EQ(s.stats.LastDate, "2026-12-15");
  // The ordering pass mark starts where a stored "0" would put it, ticked,
  // and the first save keeps it.
  EXPECT_EQ(s.reading.OrderRightRes, 90);
  EXPECT_TRUE(r.Checked("RightNum", 1));
  // The window's design fonts and colours are the start values the next
  // save writes.
  const app::SettingsLine line = app::SplitSettingsLine(r.app.settings.ComposeLine());
  EXPECT_EQ(line.Item(136), "90");
  for (int k = 88; k <= 108; ++k) {
    EXPECT_EQ(line.Item(k), std::string(app::SettingsItems()[static_cast<std::size_t>(k)].startText))
        << "item " << k;
  }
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
    EXPECT_EQ(r.Selected(), l.NodeIndex);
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
    // Each one-shot timer is seen running until its own moment, then off.
    std::vector<std::pair<std::string, ui::Millis>> fired;
    const std::vector<std::pair<std::string, ui::Timer*>> timers = {
        {"WinTimer", &r.start.WinTimer},
        {"SetFocusTimer", &r.app.layout.SetFocusTimer},
        {"Timer25(31)", &r.app.playback.Timer25_31}};
    const ui::Millis t0 = r.clock.Now();
    r.Load();
    EXPECT_EQ(r.app.state.mode.ModeIndex, mode);
    std::vector<bool> on;
    for (const auto& t : timers) on.push_back(t.second->Enabled());
    for (ui::Millis ms = 0; ms < 3000; ++ms) {
      r.clock.Advance(1);
      for (std::size_t i = 0; i < timers.size(); ++i) {
        if (on[i] && !timers[i].second->Enabled()) fired.emplace_back(timers[i].first, r.clock.Now());
        on[i] = timers[i].second->Enabled();
      }
    }
    std::vector<std::pair<std::string, ui::Millis>> expected = {{"WinTimer", t0 + 10},
                                                                {"SetFocusTimer", t0 + 500}};
    if (mode == 9) expected.emplace_back("Timer25(31)", t0 + 1000);
    EXPECT_EQ(fired, expected);
  }
}

TEST_F(StartupTest, ExitThenStartAgainRestoresTheSameState) {
  std::string menusBefore;
  app::State before;
  ui::Font allWordBefore, senWordBefore, senChineseBefore;
  ui::Color areaBefore = 0;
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
    senChineseBefore = r.form1.SenChineseLabel.Font();
    // The learner picked another text-area colour during the run.
    r.form1.AllWordTextPicture.SetBackColor(ui::Rgb(200, 230, 250));
    areaBefore = r.form1.AllWordTextPicture.BackColor();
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
  EXPECT_EQ(r.form1.SenChineseLabel.Font(), senChineseBefore);
  EXPECT_EQ(r.form1.AllWordTextPicture.BackColor(), areaBefore);
  EXPECT_EQ(r.form1.MainPicture.BackColor(), areaBefore);
  EXPECT_EQ(r.menus().Dump(), menusBefore);
}

TEST_F(StartupTest, MenuChoicesAreKeptOverARestart) {
  // The learner's choices in the reading menus, made during a run.
  const struct {
    const char* group;
    int index;
  } choices[] = {{"SenModeReadSet", 3}, {"SenReadTimeSet", 1},  {"AllModeReadSet", 0},
                 {"MiniReadTimeSet", 10}, {"SenReadSet", 1},    {"ReadEnd", 1},
                 {"LessonReturnSet", 1}, {"WordReadNumSet", 2}, {"WordIntTimeSet", 4},
                 {"AutoNextLesson", -1}};
  std::string menusBefore;
  bool nextLesson = false;
  {
    WriteSettings(app::TypicalValues());
    Program r(tmp.path());
    MakeCourses(r);
    r.Load();
    r.app.sentence.SetPauseTimers();
    const bool wasNextLesson = r.Checked("AutoNextLesson");
    for (const auto& c : choices) r.menus().Item(c.group, c.index).RaiseClick();
    nextLesson = r.Checked("AutoNextLesson");
    EXPECT_NE(nextLesson, wasNextLesson);
    menusBefore = r.menus().Dump();
    r.form1.ExitCommand.RaiseClick();
  }
  Program r(tmp.path());
  MakeCourses(r);
  r.Load();
  // The pause marks, as making the saved sentence current sets them (this
  // program's lesson store is a fake).
  r.app.sentence.SetPauseTimers();
  const app::ReadingSettings& rd = r.app.state.reading;
  EXPECT_EQ(rd.SenReadCount, 3);
  EXPECT_EQ(rd.Timer3Interval, 1000);
  EXPECT_EQ(rd.AllReadCount, 0);
  EXPECT_EQ(rd.Timer12Interval, 80000);
  EXPECT_EQ(rd.PlayMode, 1);
  EXPECT_EQ(r.app.state.slots.TM[10], "1");
  EXPECT_EQ(rd.MiniNextLesson, 1);
  EXPECT_EQ(rd.WordReadCount, 3);
  EXPECT_EQ(r.app.playback.Timer25_11.Interval(), 5000);
  EXPECT_EQ(r.Checked("AutoNextLesson"), nextLesson);
  EXPECT_EQ(r.Checked("htm", 1), nextLesson);
  EXPECT_TRUE(r.menus().Dump() == menusBefore);  // the whole tree, without printing it
}

TEST_F(StartupTest, EveryWayOfClosingTakesTheSameExitInOrder) {
  Program r(tmp.path());
  MakeCourses(r);
  r.Load();
  std::vector<std::string> closed;
  bool form1GoneFirst = true;
  // Windows that are not built here stand in with their close handlers.
  for (const char* w : {"Form16", "Form9", "Form3"}) {
    r.start.RegisterClosing(w, [&, w] {
      form1GoneFirst = form1GoneFirst && !r.form1.Loaded();
      closed.emplace_back(w);
    });
  }
  // The window manager's close box.
  EXPECT_FALSE(r.form1.RequestClose());
  EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "SetFile.dat"));
  EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "StudyData.dat"));
  EXPECT_EQ(closed, (std::vector<std::string>{"Form3", "Form9", "Form16"}));
  EXPECT_TRUE(form1GoneFirst);
  EXPECT_FALSE(r.app.HasForm2());
  EXPECT_TRUE(r.desktop.Ended());
  // A second request (the session ending after it) changes nothing.
  r.start.ExitCommand_Click();
  EXPECT_EQ(closed.size(), 3u);
  // No timer of the closed window ticks afterwards.
  EXPECT_FALSE(r.start.WinTimer.Enabled());
  EXPECT_FALSE(r.app.layout.SetFocusTimer.Enabled());
}

// Windows outside the closing order close too, through their owner when
// it registered one and else by themselves, and the program ends: none is
// left to keep it running without its main window, holding its folder.
TEST_F(StartupTest, TheExitClosesEveryWindowOutsideTheClosingOrderAndEnds) {
  Program r(tmp.path());
  r.Load();
  ui::Form courseware(r.desktop, "Form18");
  courseware.Show();
  ui::Form unnamed(r.desktop, "AnyWindow");
  unnamed.Show();
  int ownerCloses = 0;
  r.start.RegisterClosing("Form18", [&] { ++ownerCloses; });
  r.start.ExitCommand_Click();
  EXPECT_EQ(ownerCloses, 1);
  EXPECT_FALSE(courseware.Loaded());
  EXPECT_FALSE(unnamed.Loaded());
  EXPECT_TRUE(r.desktop.Ended());
}

// An exit whose settings cannot all be saved says so once, naming each file
// kept as it was by its place in the program folder and the cause in the
// learner's words (another cause with the system's text last), never a
// temporary file; the files that can be written are, and the windows close
// all the same.
TEST_F(StartupTest, ExitWhileASaveFailsNamesEachKeptFileAndItsCause) {
  const std::string settings = "SETTING\\SetFile.dat", study = "SETTING\\StudyData.dat",
                    words = "SETTING\\WordData.dat";
  // Each way of failing: prepares the program folder, runs the exit (which
  // gives back what it told) and returns it, or nothing when this system
  // cannot fail that way.
  using Exit = std::function<std::string()>;
  const struct {
    const char* cause;
    std::function<std::optional<std::string>(const fs::path& folder, const Exit& exit)> fail;
    std::vector<std::string> kept;  // "file（cause）"
  } cases[] = {
      {"disk full",
       [](const fs::path& folder, const Exit& exit) {
         return test_support::OnAFullDisk(folder / "SETTING", exit);
       },
       {settings + "（磁盘已满）", study + "（磁盘已满）", words + "（磁盘已满）"}},
      {"read-only folder",
       [](const fs::path& folder, const Exit& exit) -> std::optional<std::string> {
         test_support::ImmutableFile guard(folder / "SETTING");
         if (!guard.ok()) return std::nullopt;
         return exit();
       },
       {settings + "（文件夹只读）", study + "（文件夹只读）", words + "（文件夹只读）"}},
      {"no permission",
       [](const fs::path& folder, const Exit& exit) -> std::optional<std::string> {
         test_support::ImmutableFile guard(folder / "SETTING" / "SetFile.dat");
         if (!guard.ok()) return std::nullopt;
         return exit();
       },
       {settings + "（没有权限）"}},
      {"another cause",
       [](const fs::path& folder, const Exit& exit) -> std::optional<std::string> {
         // A folder stands where the settings file should be.
         fs::remove(folder / "SETTING" / "SetFile.dat");
         fs::create_directories(folder / "SETTING" / "SetFile.dat");
         return exit();
       },
       {settings + "（其他：" + std::strerror(EISDIR) + "）"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    test_support::TempFolder folder;
    const fs::path setting = folder.path() / "SETTING";
    fs::create_directories(setting);
    ASSERT_TRUE(common::SaveTextDocument(setting / "StudyData.dat", "*old*"));
    ASSERT_TRUE(common::SaveTextDocument(setting / "SetFile.dat", "old"));
    const std::optional<std::string> told = c.fail(folder.path(), [&folder] {
      Program r(folder.path());
      r.Load();
      r.app.state.stats.StudySenList = "*new*";
      r.start.ExitCommand_Click();
      std::string report = r.desktop.Ended() ? "" : "(the program did not end)";
      for (const std::string& m : r.saveFailures) report += "[" + m + "]";
      return report;
    });
    if (!told) {
      std::cout << "[ SKIPPED  ] " << c.cause << ": not to be had on this system\n";
      continue;
    }
    std::string notice = "设置未能保存，以下文件保持原样：";
    for (const std::string& k : c.kept) notice += "\n" + k;
    EXPECT_EQ(*told, "[" + notice + "]");
    // The study list is kept as it was where it could not be written, and
    // written where it could.
    std::string list;
    EXPECT_TRUE(common::LoadTextDocument(setting / "StudyData.dat", list));
    EXPECT_EQ(list, c.kept.size() > 1 ? "*old*" : "*new*");
  }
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

// What has no value before a first start is chosen by it: today is the first
// day of use, the page zoom fits the screen (0.85 on a 1024 × 768 screen)
// and the key-sentence highlight is on with its colour item usable. The
// same for a line that holds these items empty.
TEST_F(StartupTest, FirstStartChoosesWhatHasNoValueYet) {
  for (bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "empty items" : "no settings file");
    if (withFile) {
      std::vector<std::string> v = app::TypicalValues();
      for (int k : {87, 135, 139}) v[static_cast<std::size_t>(k)] = "";
      v[41] = "0";
      WriteSettings(v);
    }
    Program r(tmp.path());
    r.app.settings.screenPixels = [] { return std::make_optional(std::make_pair(1024L, 768L)); };
    MakeCourses(r);
    r.Load();
    const app::State& s = r.app.state;
    EXPECT_EQ(s.stats.FristDay, "2026-12-15");
    EXPECT_EQ(s.stats.StudyDate, 1);
    EXPECT_DOUBLE_EQ(s.display.PictureZoomIndex, 0.85);
    EXPECT_TRUE(r.Checked("ShowKeySen"));
    EXPECT_TRUE(r.menus().Item("SetSenColor").Enabled());
    const app::SettingsLine line = app::SplitSettingsLine(r.app.settings.ComposeLine());
    EXPECT_EQ(line.Item(87), "2026-12-15");
    EXPECT_EQ(line.Item(139), "0.85");
  }
}

// "重点句高亮显示" and "设置重点句高亮色" follow the same rule: the
// highlight is on unless its slot holds "0".
TEST_F(StartupTest, KeySentenceHighlightAndItsColourItemAgree) {
  for (const char* tm25 : {"", "0", "1", "x"}) {
    SCOPED_TRACE(tm25);
    std::vector<std::string> v = app::TypicalValues();
    v[41] = "0";
    v[135] = tm25;
    WriteSettings(v);
    Program r(tmp.path());
    MakeCourses(r);
    r.Load();
    const bool on = std::string(tm25) != "0";
    EXPECT_EQ(r.Checked("ShowKeySen"), on);
    EXPECT_EQ(r.menus().Item("SetSenColor").Enabled(), on);
  }
}

// The recall view's saved offset came from the lesson open at the last exit;
// it is held within the text of the lesson open now, so that text is never
// scrolled out of sight with no scroll bar to bring it back.
TEST_F(StartupTest, SavedRecallOffsetIsHeldWithinTheOpenText) {
  const struct {
    const char* offset;
    double longer;  // how much taller the text is than its frame
    double top;
  } cases[] = {
      {"-5000", 0, 0},         // a text that fits has no other place than its top
      {"-5000", 2000, -2000},  // beyond the end of a longer text: its end
      {"-1200", 2000, -1200},  // within the text: as saved
      {"800", 2000, 0},        // above its top: the top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.longer);
    std::vector<std::string> v = app::TypicalValues();
    v[4] = c.offset;
    WriteSettings(v);
    Program r(tmp.path());
    MakeCourses(r);
    r.app.BindMainForm(r.form1);
    r.app.lesson.LoadStandIn = [&r, &c] {
      r.form1.MainPicture.SetHeight(r.form1.TextPicture.Height() + c.longer);
    };
    r.Load();
    EXPECT_DOUBLE_EQ(r.form1.MainPicture.Top(), c.top);
  }
}

// A request to end the program while the load waits on a message (the
// session ending, a termination signal, the window closed by the window
// manager) waits until the load has finished; then the exit runs once and
// saves the restored state, the items applied after the lesson included.
TEST_F(StartupTest, AnExitAskedForDuringTheLoadRunsOnceAfterIt) {
  std::vector<std::string> v = app::TypicalValues();
  v[74] = "5000";
  v[75] = "3000";
  v[76] = "42";
  WriteSettings(v);
  Program r(tmp.path());
  MakeCourses(r);
  int closes = 0;
  r.start.RegisterClosing("Form16", [&] { ++closes; });
  bool heldDuringLoad = false;
  r.app.lesson.LoadStandIn = [&] {
    r.start.ExitCommand_Click();
    EXPECT_FALSE(r.form1.RequestClose());
    heldDuringLoad = r.start.ExitPending() && !r.start.Exited() && !r.desktop.Ended() &&
                     r.form1.Loaded() && closes == 0;
  };
  r.Load();
  EXPECT_TRUE(heldDuringLoad);
  EXPECT_TRUE(r.start.Exited());
  EXPECT_TRUE(r.desktop.Ended());
  EXPECT_EQ(closes, 1);
  const app::SettingsLine saved = app::SplitSettingsLine(Read("SETTING/SetFile.dat"));
  EXPECT_EQ(saved.Item(74), "5000");
  EXPECT_EQ(saved.Item(75), "3000");
  EXPECT_EQ(saved.Item(76), "42");
  r.start.ExitCommand_Click();
  EXPECT_EQ(closes, 1);
}

// A FIFO in the place of a data file (the settings, the study lists, the
// dictionary, the course results) is not read and does not hold the start-up.
TEST_F(StartupTest, FifosInPlaceOfTheDataFilesDoNotHoldTheStartUp) {
  Program r(tmp.path());
  MakeCourses(r);
  std::vector<fs::path> fifos;
  for (const char* file : {"SETTING/SetFile.dat", "SETTING/StudyData.dat", "SETTING/WordData.dat",
                           "SETTING/lib.dll", "SETTING/Results/ruzi8000v.dat"}) {
    fifos.push_back(tmp.path() / file);
    ASSERT_TRUE(test_support::MakeFifo(fifos.back())) << file;
  }
  EXPECT_TRUE(test_support::FinishesWithin(std::chrono::seconds(5), fifos, [&] { r.Load(); }));
  EXPECT_EQ(r.loads.size(), 1u);
  EXPECT_EQ(r.app.state.stats.StudySenList, "*");
  EXPECT_TRUE(r.app.lookup.dictionary.Text().empty());
}

TEST(ResultLessons, CountsTheLessonsWithAResult) {
  EXPECT_EQ(CountResultLessons(""), 0);
  EXPECT_EQ(CountResultLessons("^★85^☆60^"), 2);
  EXPECT_EQ(CountResultLessons("^★85^☆60"), 1);
  EXPECT_EQ(CountResultLessons("^0^★1^^"), 1);
  EXPECT_EQ(CountResultLessons("no carets"), 0);
  // As the results panel reads the list.
  EXPECT_EQ(CountResultLessons("\r\n^★85^☆60^"), 2);
  EXPECT_EQ(CountResultLessons("★85^☆60^"), 1);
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
    app.lesson.LoadStandIn = [this] {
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
