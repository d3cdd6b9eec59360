// The program as its composition builds it, on fakes: every hook bound or
// named as an owner still to come, every control the main window has
// handed on, and one learner's session from a first start to a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/settings_line.h"
#include "common/fileio.h"
#include "common/hook.h"
#include "common/textdoc.h"
#include "menus/form2.h"
#include "playback/volume_window.h"
#include "program/headless.h"
#include "test_support/immutable_file.h"
#include "test_support/temp_folder.h"
#include "ui/control_slots.h"
#include "ui/menu.h"
#include "video/video.h"

namespace program_test {
namespace {

namespace fs = std::filesystem;
using Composed = program::Headless;

// Procedures whose owners are not built yet, by hook name. Each issue that
// builds an owner binds its hooks (or replaces them by direct calls) and
// takes their names off this list; when every part is built it is empty.
const std::set<std::string> kNotBuiltYet = {};

// "X_N" names element N of the control array X; any other name a single
// control.
bool MainWindowHas(const ui::Form& form, const std::string& slot) {
  const std::size_t cut = slot.rfind('_');
  if (cut != std::string::npos && cut + 1 < slot.size() &&
      std::all_of(slot.begin() + static_cast<long>(cut) + 1, slot.end(),
                  [](char ch) { return ch >= '0' && ch <= '9'; })) {
    return form.Find(slot.substr(0, cut), std::stoi(slot.substr(cut + 1))) != nullptr;
  }
  return form.Find(slot) != nullptr || form.Find(slot, 0) != nullptr;
}

// The program's folders of `from` copied into `to`.
void CopyProgramFolders(const fs::path& from, const fs::path& to) {
  for (const char* dir : {"Book", "SETTING", "Sound", "Bitmap"}) {
    if (fs::exists(from / dir)) fs::copy(from / dir, to / dir, fs::copy_options::recursive);
  }
}

// A copy of the bundled program folder without its settings file: a first
// start.
class ComposedProgram : public ::testing::Test {
 protected:
  ComposedProgram() {
    CopyProgramFolders(ES_PROGRAM_DIR, tmp.path());
    fs::remove(tmp.path() / "SETTING" / "SetFile.dat");
  }
  bool Bundled() const { return fs::exists(tmp.path() / "Book"); }

  test_support::TempFolder tmp;
};

TEST_F(ComposedProgram, EveryHookIsBoundOrItsOwnerIsStillToCome) {
  Composed c(tmp.path());
  std::set<std::string> unbound;
  for (const common::HookBase* h : common::LiveHooks()) {
    if (!h->Bound()) unbound.insert(h->HookName());
  }
  for (const std::string& name : unbound) {
    EXPECT_TRUE(kNotBuiltYet.count(name)) << name << " is unbound in the composed program";
  }
  // The outside services reach every part that uses them.
  const app::App& app = c.program.app;
  EXPECT_EQ(app.playback.LessonPlayer, &c.lessonPlayer);
  EXPECT_EQ(app.playback.WordPlayer, &c.wordPlayer);
  EXPECT_EQ(app.playback.MMControl2, &c.lessonDevice);
  EXPECT_EQ(app.playback.MMControl3, &c.wordDevice);
  EXPECT_EQ(app.dialogs, &c.dialogs);
  EXPECT_EQ(app.windows, &c.windows);
  EXPECT_EQ(app.layout.windows, &c.windows);
  EXPECT_EQ(app.sounds, &c.sounds);
  EXPECT_EQ(app.desktopServices, &c.desktopServices);
  EXPECT_EQ(app.lesson.launcher, &c.launcher);
  EXPECT_EQ(app.recorder.store, &c.settingsStore);
  EXPECT_EQ(app.recorder.files, &c.files);
  EXPECT_EQ(app.readAfter.MMControl1, &c.recorderDevice);
  EXPECT_EQ(app.timing.MMControl1, &c.timingDevice);
  // A name on the list whose hook is bound, or gone, is taken off it.
  for (const std::string& name : kNotBuiltYet) {
    EXPECT_TRUE(unbound.count(name)) << name << " is bound or gone: take it off the list";
  }
}

// A subsystem whose control pointer nothing filled skips its steps on a
// control the learner sees: every control the main window has (and every
// menu item of the menu window) reaches the parts that name it.
TEST_F(ComposedProgram, EveryControlTheMainWindowHasIsHandedOn) {
  Composed c(tmp.path());
  app::App& app = c.program.app;
  const std::vector<std::pair<const char*, ui::ControlSlots>> parts = {
      {"layout", layout::SlotsOf(app.layout.controls())},
      {"catalogue", catalogue::SlotsOf(app.catalogue.controls())},
      {"video", video::SlotsOf(app.video.controls())},
  };
  for (const auto& [part, slots] : parts) {
    for (const ui::ControlSlot& slot : slots) {
      if (slot.bound) continue;
      EXPECT_FALSE(MainWindowHas(c.program.form1, slot.name))
          << part << "." << slot.name << " is on the main window but not handed on";
      EXPECT_FALSE(app.form2().Has(slot.name))
          << part << "." << slot.name << " is a menu item not handed on";
    }
  }
}

// Menu items that do nothing when chosen, by "Name" or "Name(index)", each
// with the reason it has no action.
const std::map<std::string, std::string> kItemsWithoutAction = {
    {"WriteModeSet",
     "the menu 学习模式 that holds it is never opened; its checks only mirror "
     "the dictation variant"},
    {"WordMode2", "hidden from the start and never shown"},
    {"PenMode1", "hidden from the start and never shown"},
    {"HelpTool(4)", "hidden from the start and never shown"},
};

// A menu item the learner can choose and that does nothing is a command
// some part forgot to bind: every item of the menu window has its Click,
// unless it opens a submenu, is a separator or is listed above.
TEST_F(ComposedProgram, EveryMenuItemDoesWhatItSays) {
  Composed c(tmp.path());
  std::set<std::string> listed;
  std::function<void(const ui::MenuItem&)> walk = [&](const ui::MenuItem& m) {
    const std::string name =
        m.Index() >= 0 ? m.Name() + "(" + std::to_string(m.Index()) + ")" : m.Name();
    if (!m.Children().empty()) {
      for (const auto& child : m.Children()) walk(*child);
      return;
    }
    if (m.Caption() == "-") return;
    if (kItemsWithoutAction.count(name) || kItemsWithoutAction.count(m.Name())) {
      listed.insert(kItemsWithoutAction.count(name) ? name : m.Name());
      EXPECT_FALSE(m.OnClick) << name << " has an action now: take it off the list";
      return;
    }
    EXPECT_TRUE(m.OnClick) << name << " \"" << m.Caption() << "\" does nothing when chosen";
  };
  for (const ui::MenuItem* top : c.program.app.form2().TopMenus()) walk(*top);
  for (const auto& [name, reason] : kItemsWithoutAction)
    EXPECT_TRUE(listed.count(name)) << name << " is no item of the menus: take it off the list";
}

// The settings item that counts the starts.
constexpr int kStartCounterItem = 47;

// The buttons that several parts put on one panel stand side by side: no
// two that show at the same time cover each other.
TEST_F(ComposedProgram, TheButtonsOfAPanelDoNotCoverEachOther) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  c.program.Start();
  c.clock.Advance(1000);
  app::MainForm& form = c.program.form1;
  for (ui::PictureBox* panel : {&form.SenModePicture}) {
    std::vector<const ui::Control*> buttons;
    for (const ui::Control* control : form.Controls()) {
      if (control->Container() == panel && control->TypeName() == "Command" && control->Visible())
        buttons.push_back(control);
    }
    ASSERT_GE(buttons.size(), 4u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const ui::Control& a = *buttons[i];
        const ui::Control& b = *buttons[j];
        const bool apart = a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
                           a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
        EXPECT_TRUE(apart) << a.Name() << " covers " << b.Name();
      }
    }
  }
}

constexpr const char* kTextbook = "Orvina小学英语四年级下册";
constexpr const char* kVideoCourse = "实用英语情景会话";

// The lessons of the textbook, 60 s of sound each, for both engines.
void AddTextbookMedia(Composed& c) {
  for (long n = 1; n <= 6; ++n) {
    const std::string media = c.program.app.lesson.MediaPathFor(kTextbook, n);
    c.lessonPlayer.AddMedia(media, 60);
    c.lessonDevice.Media().AddMedia(media, 60);
  }
}

// Clicks the lesson node n of a course in the course tree (the notebooks
// are the lessons of "我的笔记本").
void ClickLessonNode(Composed& c, const std::string& course, long n) {
  const long node = c.program.app.catalogue.FindLessonNode(course, n);
  ASSERT_GT(node, 0) << course << " " << n;
  c.program.form1.TreeView1.RaiseNodeClick(*c.program.form1.TreeView1.Node(static_cast<int>(node)));
  c.clock.Advance(1000);
}

// Starts the program with the textbook's lesson sounds and lets the
// start-up settle.
void StartWithTheTextbook(Composed& c) {
  AddTextbookMedia(c);
  c.program.Start();
  c.clock.Advance(2000);
}

// Starts the program and opens the bundled video course through "VIP课程"
// of the settings menu.
void StartInTheVideoCourse(Composed& c) {
  c.program.Start();
  c.clock.Advance(2000);
  c.program.app.form2().Item("MoreLesson").RaiseClick();
  c.clock.Advance(3000);
  ASSERT_EQ(c.program.app.state.lesson.CurrentBook, kVideoCourse);
}

// Opens lesson n of the bundled textbook by a click on its node in the
// course tree.
void OpenTextbookLesson(Composed& c, long n) {
  const long node = c.program.app.catalogue.FindLessonNode(kTextbook, n);
  ASSERT_GT(node, 0);
  c.program.form1.TreeView1.RaiseNodeClick(*c.program.form1.TreeView1.Node(static_cast<int>(node)));
  c.clock.Advance(1000);
}

// The word labels of sentence n of the full text.
std::vector<ui::Label*> WordsOf(app::MainForm& form, long n) {
  std::vector<ui::Label*> out;
  long sentence = 1;
  for (auto& label : form.AllWordTextLabel) {
    if (label.Index() < 1) continue;
    if (label.Caption().rfind('#', 0) == 0) {
      ++sentence;
      continue;
    }
    if (sentence == n && label.Visible() && label.Caption() != " ") out.push_back(&label);
  }
  return out;
}

std::vector<std::string> Seeks(const platform::FakeMediaPlayer& p) {
  std::vector<std::string> out;
  for (const std::string& call : p.Calls())
    if (call.rfind("SetPosition", 0) == 0) out.push_back(call);
  return out;
}

// A learner's first start on the bundled content, one sentence read three
// times from a click in the full text, a move on in sentence study, the
// exit; then the next start finds everything where it was left.
// The tool windows have no title bar of their own: their close button in
// the top right corner is the only way out, and it shows the mark the main
// window's close button shows.
TEST_F(ComposedProgram, EveryToolWindowShowsItsCloseMark) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  StartWithTheTextbook(c);
  app.editors.ShowForm6();
  app.editors.ShowForm12();
  app.editors.ShowForm13();
  app.authoring.ShowForm10();
  app.help.ShowPhoneticsChart();
  app.help.ShowGrammar();
  app.help.ShowDocument("离线语音包", "SETTING\\download.rtf");
  app.english.ShowSettings();
  app.playback.ShowVolumeWindow();
  std::set<std::string> checked;
  for (const ui::Form* form : app.desktop->Forms()) {
    if (form == &c.program.form1) continue;
    const auto* exit = dynamic_cast<const ui::CommandButton*>(form->Find("ExitCommand"));
    // The player window's is its full-screen exit, hidden until then.
    if (!exit || !exit->Visible()) continue;
    checked.insert(form->Name());
    EXPECT_EQ(exit->Caption(), "×") << form->Name();
  }
  EXPECT_GE(checked.size(), 9u);
}

TEST_F(ComposedProgram, ALearnersSessionIsPlayedSavedAndRestored) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  std::string written;
  long sentence = 0, reads = 0;
  {
    Composed c(tmp.path());
    app::App& app = c.program.app;
    app::MainForm& form = c.program.form1;
    StartWithTheTextbook(c);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(app.state.lesson.CurrentBook, kTextbook);
    EXPECT_EQ(app.state.mode.ModeIndex, 1);  // the full text

    // Lesson 2 from the course tree.
    OpenTextbookLesson(c, 2);
    if (HasFatalFailure()) return;
    ASSERT_EQ(app.state.lesson.LessonIndex, 2);
    ASSERT_GE(app.state.lesson.AllSenCount, 3);

    // Three reads a second apart, chosen in the full text's menu.
    app.form2().Item("AllModeReadSet", 3).RaiseClick();
    app.form2().Item("AllReadTimeSet", 1).RaiseClick();
    EXPECT_EQ(app.state.reading.AllReadCount, 3);

    // A click on the first word of sentence 2 plays it three times with the
    // pauses, then continuous play goes on to sentence 3.
    c.lessonPlayer.ClearCalls();
    const std::vector<ui::Label*> words = WordsOf(form, 2);
    ASSERT_FALSE(words.empty());
    words[0]->Click();
    EXPECT_EQ(app.state.sentence.f, 2);
    const double length = app.state.sentence.S2 - app.state.sentence.S1;
    ASSERT_GT(length, 0);
    // When each play starts, on the virtual clock.
    std::vector<std::string> seeks = Seeks(c.lessonPlayer);
    ASSERT_EQ(seeks.size(), 1u);  // the click plays at once
    std::vector<ui::Millis> starts{0};
    const ui::Millis t0 = c.clock.Now();
    for (ui::Millis t = 0; t < 3 * (length * 1000 + 1000) + 3000; t += 10) {
      c.clock.Advance(10);
      const std::vector<std::string> now = Seeks(c.lessonPlayer);
      for (std::size_t i = seeks.size(); i < now.size(); ++i) starts.push_back(c.clock.Now() - t0);
      seeks = now;
    }
    ASSERT_GE(seeks.size(), 4u);
    EXPECT_EQ(seeks[0], seeks[1]);
    EXPECT_EQ(seeks[1], seeks[2]);
    EXPECT_NE(seeks[2], seeks[3]);
    EXPECT_EQ(app.state.sentence.f, 3);
    // Each read is the sentence's length and the second's pause after the
    // one before (within the 10 ms of the end detector and the sampling).
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_NEAR(static_cast<double>(starts[i] - starts[i - 1]), length * 1000 + 1000, 40) << i;
    }

    // Sentence study, and "下一句".
    form.TabImage[2].Click();
    EXPECT_EQ(app.state.mode.ModeIndex, 2);
    const long before = app.state.sentence.f;
    form.SenNextCommand.Click();
    EXPECT_EQ(app.state.sentence.f, before + 1);
    sentence = app.state.sentence.f;
    reads = app.state.stats.TodaySenRead;
    EXPECT_GE(reads, 3);

    // The volume window left open does not keep the program running.
    app.playback.ShowVolumeWindow();
    EXPECT_NE(app.playback.VolumeWindow(), nullptr);
    c.program.start.ExitCommand_Click();
    EXPECT_EQ(app.playback.VolumeWindow(), nullptr);
    EXPECT_TRUE(c.desktop.Ended());
    ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", written));
  }
  Composed c(tmp.path());
  AddTextbookMedia(c);
  c.program.Start();
  const std::string composed = c.program.app.settings.ComposeLine();
  c.clock.Advance(2000);
  const app::State& st = c.program.app.state;
  EXPECT_EQ(st.lesson.CurrentBook, kTextbook);
  EXPECT_EQ(st.lesson.LessonIndex, 2);
  EXPECT_EQ(st.sentence.f, sentence);
  EXPECT_EQ(st.mode.ModeIndex, 2);
  EXPECT_EQ(st.reading.AllReadCount, 3);
  EXPECT_EQ(st.stats.TodaySenRead, reads);
  // What the second start would write is what the first wrote, but for the
  // start counter and the two slots whose stored "0" reads as their start
  // value.
  const app::SettingsLine first = app::SplitSettingsLine(written);
  const app::SettingsLine again = app::SplitSettingsLine(composed);
  for (int k = 1; k <= 152; ++k) {
    if (k == kStartCounterItem || k == 111 || k == 136) continue;
    EXPECT_EQ(again.Item(k), first.Item(k)) << "item " << k;
  }
}

// A lesson without a file, clicked in the tree, shows its notice while the
// open lesson stays: the notebook's and a learner's own course's. An end
// while the notice waits (a logout's SIGTERM) saves the lesson that is
// open, at its sentence, and the next start opens it there.
TEST_F(ComposedProgram, AnEndWhileTheMissingLessonNoticeWaitsKeepsTheOpenLesson) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const struct {
    const char* course;
    long lesson;
    const char* notice;
  } missing[] = {
      {"我的笔记本", 10, "当前笔记本中没有内容"},
      {"[自建]课本1", 1, "当前“自建课本”中没有内容"},
  };
  for (const auto& m : missing) {
    SCOPED_TRACE(m.course);
    test_support::TempFolder copy;
    CopyProgramFolders(tmp.path(), copy.path());
    long node = 0;
    {
      Composed c(copy.path());
      app::App& app = c.program.app;
      StartWithTheTextbook(c);
      ClickLessonNode(c, "我的笔记本", 1);
      if (HasFatalFailure()) return;
      ASSERT_EQ(app.state.lesson.CurrentBook, "我的笔记本");
      ASSERT_GE(app.state.lesson.AllSenCount, 2);
      const std::vector<ui::Label*> words = WordsOf(c.program.form1, 2);
      ASSERT_FALSE(words.empty());
      words[0]->Click();
      ASSERT_EQ(app.state.sentence.f, 2);
      node = app.state.lesson.NodeIndex;

      c.dialogs.shown.clear();
      c.dialogs.OnMessageBox = [&] {
        c.dialogs.OnMessageBox = nullptr;
        c.program.start.ExitCommand_Click();
      };
      ClickLessonNode(c, m.course, m.lesson);
      if (HasFatalFailure()) return;
      ASSERT_FALSE(c.dialogs.shown.empty());
      EXPECT_EQ(c.dialogs.shown[0].text.rfind(m.notice, 0), 0u);
      ASSERT_TRUE(c.program.start.Exited());
    }
    Composed again(copy.path());
    StartWithTheTextbook(again);
    const app::App& app = again.program.app;
    EXPECT_EQ(app.state.lesson.CurrentBook, "我的笔记本");
    EXPECT_EQ(app.state.lesson.LessonIndex, 1);
    EXPECT_EQ(app.state.lesson.NodeIndex, node);
    EXPECT_EQ(app.state.sentence.f, 2);
  }
}

// Every save the learner's acts make, failing: the notice says what was not
// saved, then names the file by its place in the program folder and the
// cause in the learner's words.
TEST_F(ComposedProgram, ASaveThatFailsNamesTheFileAndTheCause) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const std::string lesson3 = std::string("Book\\") + kTextbook + "\\3.dat";
  const struct {
    const char* act;
    std::string blocked;  // made immutable: a file, or a folder
    std::function<void(Composed&)> act_on;
    std::string notice;
  } cases[] = {
      {"a note typed on a sentence", lesson3,
       [](Composed& c) {
         // Typed into the note panel the menu opens, which then loses the
         // focus.
         c.program.app.form2().Item("WordSetAll").RaiseClick();
         ui::TextBox& note = c.program.form1.AllNoteText;
         ASSERT_TRUE(note.TakesInput());
         note.SetText("一个注释");
         note.RaiseKeyUp('A', 0);
         note.RaiseLostFocus();
       },
       "课文文件没有保存成功，刚才的注释只在本次打开时有效。\n" + lesson3 + "（没有权限）"},
      {"the sentence imported into a notebook", "Book\\我的笔记本",
       [](Composed& c) { c.program.app.form2().Item("ToNote").RaiseClick(); },
       "笔记本文件无法保存，当前句没有导入。\nBook\\我的笔记本\\1.dat（文件夹只读）"},
      {"a word's meaning edited, then the exit", "SETTING\\lib.dll",
       [](Composed& c) {
         app::MainForm& form = c.program.form1;
         // A long press on a word looks it up; the pop-up opens beside the
         // pointer.
         ui::Label& word = *WordsOf(form, 2)[0];
         c.windows.cursor = {form.Left() + form.Width() / 3, form.Top() + form.Height() / 3};
         word.RaiseMouseDown(ui::kLeftButton, 0, word.Width() / 2, word.Height() / 2);
         c.clock.Advance(1500);
         word.RaiseMouseUp(ui::kLeftButton, 0, word.Width() / 2, word.Height() / 2);
         ASSERT_TRUE(form.WordPicture.Visible());
         form.Label5[1].Click();
         ASSERT_TRUE(form.Text1[6].Visible());
         form.Text1[6].SetText("新的解释");
         c.program.start.ExitCommand_Click();
       },
       "词库文件无法保存，新增或修改的词条只在本次运行中有效。\nSETTING\\lib.dll（没有权限）"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.act);
    test_support::TempFolder copy;
    CopyProgramFolders(tmp.path(), copy.path());
    Composed c(copy.path());
    StartWithTheTextbook(c);
    OpenTextbookLesson(c, 3);
    if (HasFatalFailure()) return;
    const std::vector<ui::Label*> words = WordsOf(c.program.form1, 2);
    ASSERT_FALSE(words.empty());
    words[0]->Click();
    c.clock.Advance(1000);
    std::optional<std::filesystem::path> blocked = c.program.app.folder.Resolve(k.blocked);
    ASSERT_TRUE(blocked);
    test_support::ImmutableFile guard(*blocked);
    if (!guard.ok()) GTEST_SKIP() << "the immutable attribute cannot be set here";
    c.dialogs.shown.clear();
    k.act_on(c);
    if (HasFatalFailure()) return;
    std::vector<std::string> notices;
    for (const auto& shown : c.dialogs.shown) notices.push_back(shown.text);
    EXPECT_EQ(notices, std::vector<std::string>{k.notice});
  }
}

// The settings file the program folder ships with: a first start opens the
// textbook's first lesson in the full text, and a click on its first word
// reads the sentence at once, then the next follows after its pause.
// Video mode: "VIP课程" of the settings menu opens the bundled video course;
// its tab lays the player window over the video picture with the subtitles
// on it, and the full text afterwards gives the window back its preview
// size and hides the subtitles.
TEST_F(ComposedProgram, TheVideoTabAndBackGiveThePlayerWindowItsPlaces) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  AddTextbookMedia(c);
  app::App& app = c.program.app;
  app::MainForm& form = c.program.form1;
  StartInTheVideoCourse(c);
  if (HasFatalFailure()) return;
  video::VideoForm* v = app.video.videoForm();
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(v->Width(), form.Picture6.Width(), 1);
  EXPECT_NEAR(v->Height(), form.Picture6.Height(), 1);

  app.modes.TabImage_Click(5);
  c.clock.Advance(3000);
  ASSERT_EQ(app.state.mode.ModeIndex, 5);
  EXPECT_TRUE(v->Visible());
  EXPECT_NEAR(v->Width(), form.Picture8.Width(), 1);
  EXPECT_NEAR(v->Height(), form.Picture8.Height(), 1);
  ASSERT_TRUE(app.video.HasForm15());
  EXPECT_TRUE(app.video.form15().Visible());

  app.modes.TabImage_Click(1);
  c.clock.Advance(3000);
  EXPECT_EQ(app.state.mode.ModeIndex, 1);
  EXPECT_FALSE(app.video.form15().Visible());
  EXPECT_NEAR(v->Width(), form.Picture6.Width(), 1);
  EXPECT_NEAR(v->Height(), form.Picture6.Height(), 1);
}

// Video mode: the lesson played to its end goes on in lesson 2, and a
// double click on the video there enters full screen with the video shown,
// and leaves it again.
TEST_F(ComposedProgram, AfterTheLessonEndADoubleClickShowsTheVideoInFullScreen) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  const std::string course = "实用英语情景会话";
  for (long n = 1; n <= 2; ++n)
    c.lessonPlayer.AddMedia(app.lesson.MediaPathFor(course, n), 40, true);
  StartInTheVideoCourse(c);
  if (HasFatalFailure()) return;
  app.modes.TabImage_Click(5);
  c.clock.Advance(3000);
  c.program.form1.VideoReadCommand.RaiseClick();
  for (int i = 0; i < 600 && app.state.lesson.LessonIndex == 1; ++i) c.clock.Advance(100);
  ASSERT_EQ(app.state.lesson.LessonIndex, 2);
  c.clock.Advance(3000);
  video::VideoForm* v = app.video.videoForm();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->Visible());
  ui::MenuItem& full = app.form2().Item("AllScreen");
  for (const char* caption : {"退出全屏", "全屏播放"}) {
    SCOPED_TRACE(caption);
    c.lessonPlayer.RaiseDoubleClick({1, 0, 10, 10});
    for (int ms : {0, 100, 600, 3000}) {
      c.clock.Advance(ms);
      EXPECT_EQ(full.Caption(), caption);
      EXPECT_TRUE(v->Visible()) << ms << " ms after the double click";
    }
    EXPECT_EQ(c.lessonPlayer.State(), platform::PlayState::Playing);
  }
}

// A video lesson of the catalogue ("VIP课程"), left by the window
// manager's close (Alt+F4) or a termination signal, in the mini bar or the
// whole window: the next start has the catalogue in the course tree again
// and opens that lesson at its sentence, in the mode the learner was in.
TEST_F(ComposedProgram, AVideoLessonLeftAnyWayComesBackWithTheCatalogue) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const struct {
    const char* way;
    bool miniBar;
    bool windowManager;
  } ends[] = {
      {"Alt+F4 on the mini bar", true, true},
      {"SIGTERM in the mini bar", true, false},
      {"Alt+F4 on the main window", false, true},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.way);
    test_support::TempFolder copy;
    CopyProgramFolders(tmp.path(), copy.path());
    long node = 0;
    {
      Composed c(copy.path());
      app::App& app = c.program.app;
      StartInTheVideoCourse(c);
      if (HasFatalFailure()) return;
      ClickLessonNode(c, kVideoCourse, 2);
      if (HasFatalFailure()) return;
      const std::vector<ui::Label*> words = WordsOf(c.program.form1, 2);
      ASSERT_FALSE(words.empty());
      words[0]->Click();
      app.modes.TabImage_Click(2);
      c.clock.Advance(1000);
      ASSERT_EQ(app.state.sentence.f, 2);
      node = app.state.lesson.NodeIndex;
      if (e.miniBar) {
        app.layout.MiniLabel_MouseUp();
        c.clock.Advance(1000);
        ASSERT_EQ(app.state.mode.ModeIndex, 12);
      }
      if (e.windowManager) {
        c.program.form1.RequestClose();
      } else {
        c.program.start.ExitCommand_Click();
      }
      ASSERT_TRUE(c.desktop.Ended());
    }
    Composed again(copy.path());
    StartWithTheTextbook(again);
    const app::App& app = again.program.app;
    ui::TreeView& tree = again.program.form1.TreeView1;
    EXPECT_NE(tree.NodeByKey("VIP课程"), nullptr) << "the catalogue is gone from the tree";
    EXPECT_FALSE(again.program.app.form2().Item("MoreLesson").Visible());
    EXPECT_EQ(app.state.lesson.CurrentBook, kVideoCourse);
    EXPECT_EQ(app.state.lesson.LessonIndex, 2);
    EXPECT_EQ(app.state.lesson.NodeIndex, node);
    ASSERT_NE(tree.SelectedItem(), nullptr);
    EXPECT_EQ(tree.SelectedItem()->Index(), node);
    EXPECT_EQ(app.state.sentence.f, 2);
    EXPECT_EQ(app.state.mode.ModeIndex, 2);
  }
}

// The program ended while the mini bar shows (the session's end takes the
// exit) starts again with the window the bar stood for: the mode it was
// entered from, the normal rectangle, and a maximise button that maximises.
// A bar read from an older save starts in the full text.
TEST_F(ComposedProgram, AnEndWhileTheMiniBarShowsKeepsTheMainWindow) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  ui::Rect normal;
  {
    Composed c(tmp.path());
    app::App& app = c.program.app;
    app::MainForm& form = c.program.form1;
    StartWithTheTextbook(c);
    app.modes.TabImage_Click(2);
    c.clock.Advance(1000);
    ASSERT_EQ(app.state.display.WindowsMode, "0");
    normal = {form.Left(), form.Top(), form.Width(), form.Height()};
    app.layout.MiniLabel_MouseUp();
    c.clock.Advance(1000);
    ASSERT_EQ(app.state.mode.ModeIndex, 12);
    ASSERT_LT(form.Width(), normal.width);
    c.program.start.ExitCommand_Click();
    ASSERT_TRUE(c.desktop.Ended());
  }
  const fs::path file = tmp.path() / "SETTING" / "SetFile.dat";
  for (const char* stored : {"as saved", "12"}) {
    SCOPED_TRACE(stored);
    std::string text;
    ASSERT_TRUE(common::LoadTextDocument(file, text));
    const app::SettingsLine line = app::SplitSettingsLine(text);
    if (std::string(stored) == "12") {
      // Items 1 and 2, then the mode.
      const std::size_t at = text.find('/', text.find('/') + 1) + 1;
      text.replace(at, text.find('/', at) - at, "12");
      ASSERT_TRUE(common::SaveTextDocument(file, text));
    } else {
      EXPECT_EQ(line.Item(3), "2");
    }
    Composed c(tmp.path());
    app::App& app = c.program.app;
    app::MainForm& form = c.program.form1;
    StartWithTheTextbook(c);
    c.clock.Advance(1000);
    EXPECT_EQ(app.state.mode.ModeIndex, std::string(stored) == "12" ? 1 : 2);
    EXPECT_FALSE(form.MiniModePicture.Visible());
    EXPECT_NEAR(form.Width(), normal.width, 15);
    EXPECT_NEAR(form.Height(), normal.height, 15);
    ASSERT_TRUE(form.MaxCommand.Visible());
    form.MaxCommand.RaiseClick();
    c.clock.Advance(1000);
    EXPECT_EQ(app.state.display.WindowsMode, "1");
    EXPECT_FALSE(c.desktop.Ended());
    EXPECT_GT(form.Width(), normal.width);
    app.layout.NormalCommand_Click();
    c.clock.Advance(500);
    c.program.start.ExitCommand_Click();
  }
}

// The engine-change tip selects "备用引擎" itself, then switches: the switch
// sees the backup engine from its first step on, so the video course loses
// its preview above the tree, and the option stays selected.
TEST_F(ComposedProgram, TheEngineTipSwitchesTheVideoPreviewAway) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  app::MainForm& form = c.program.form1;
  StartInTheVideoCourse(c);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(form.Picture6.Visible());
  app.modes.Label1_Click(93);
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  EXPECT_TRUE(app.playback.Option3->Value());
  EXPECT_FALSE(app.playback.Option4->Value());
  EXPECT_FALSE(form.Picture6.Visible());
}

// On a 120-DPI screen the player window made by the switch back to the
// default engine shows itself; over the textbook's audio lesson it goes
// again, as it does at start-up, and no empty window lies over the tree.
TEST_F(ComposedProgram, AtAnyDpiTheSwitchBackLeavesNoEmptyPlayerWindowOverAnAudioCourse) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  c.windows.dpi = 120;
  StartWithTheTextbook(c);
  app::App& app = c.program.app;
  ASSERT_EQ(app.state.lesson.CurrentBook, kTextbook);
  ASSERT_DOUBLE_EQ(app.state.display.DpiRatio, 0.8);
  ASSERT_NE(app.video.videoForm(), nullptr);
  EXPECT_FALSE(app.video.videoForm()->Visible()) << "hidden at start-up";
  ui::MenuItem& engines = app.form2().Item("ytg", 2);  // "选择发音引擎"
  engines.RaiseClick();
  app.playback.Option3->Click();
  c.clock.Advance(1000);
  ASSERT_EQ(app.video.videoForm(), nullptr);
  engines.RaiseClick();
  app.playback.Option4->Click();
  ASSERT_NE(app.video.videoForm(), nullptr);
  EXPECT_FALSE(app.video.videoForm()->Visible());
  c.clock.Advance(3000);
  EXPECT_FALSE(app.video.videoForm()->Visible());
}

// The default engine refused: after the notice the bundled repair page
// opens, with nothing more said.
TEST_F(ComposedProgram, TheRefusedDefaultEngineOpensTheBundledRepairPage) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  StartWithTheTextbook(c);
  app::App& app = c.program.app;
  ui::MenuItem& engines = app.form2().Item("ytg", 2);  // "选择发音引擎"
  engines.RaiseClick();
  app.playback.Option3->Click();
  ASSERT_EQ(app.state.view.SoundEngineIndex, "1");
  app.video.MediaComponent = [] { return static_cast<platform::MediaPlayer*>(nullptr); };
  c.dialogs.shown.clear();
  engines.RaiseClick();
  app.playback.Option4->Click();
  EXPECT_EQ(app.state.view.SoundEngineIndex, "1");
  ASSERT_EQ(c.dialogs.shown.size(), 1u);
  EXPECT_NE(c.dialogs.shown[0].text.find("默认发音引擎无法使用"), std::string::npos);
  ASSERT_FALSE(c.desktopServices.Log().empty());
  const fs::path page = tmp.path() / "SETTING" / "pages" / "engine-repair.htm";
  EXPECT_EQ(c.desktopServices.Log().back(), "OpenPath " + page.string());
  EXPECT_TRUE(fs::is_regular_file(page));
}

// The textbook's first lesson, loaded in the full text at a first start:
// its page view shows the courseware icon of sentence 2 and the hint
// pointing at it; lesson 2 has no hint.
TEST_F(ComposedProgram, ThePageViewOfTheFirstLessonShowsTheCoursewareHint) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  app::MainForm& form = c.program.form1;
  StartWithTheTextbook(c);
  ASSERT_EQ(app.state.lesson.LessonIndex, 1);
  app.modes.TabImage_Click(13);
  c.clock.Advance(1000);
  ASSERT_EQ(app.state.mode.ModeIndex, 13);
  const ui::Label& hint = form.Label1[276];
  const ui::Image& icon = form.FlashImage[2];
  EXPECT_TRUE(icon.ShownInWindow());
  EXPECT_TRUE(hint.ShownInWindow());
  EXPECT_DOUBLE_EQ(hint.Left(), icon.Left() + icon.Width() + 75);

  OpenTextbookLesson(c, 2);
  if (HasFatalFailure()) return;
  ASSERT_EQ(app.state.lesson.LessonIndex, 2);
  EXPECT_FALSE(hint.ShownInWindow());
}

// A copy of the bundled program folder as it ships, with its settings file.
class ShippedSettings : public ::testing::Test {
 protected:
  ShippedSettings() {
    const fs::path bundled = ES_PROGRAM_DIR;
    if (!fs::exists(bundled / "SETTING" / "SetFile.dat")) return;
    for (const char* dir : {"Book", "SETTING", "Sound"})
      fs::copy(bundled / dir, tmp.path() / dir, fs::copy_options::recursive);
  }
  bool Bundled() const { return fs::exists(tmp.path() / "SETTING" / "SetFile.dat"); }

  test_support::TempFolder tmp;
};

TEST_F(ShippedSettings, AFirstStartReadsTheClickedSentenceAtOnce) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  StartWithTheTextbook(c);
  EXPECT_EQ(app.state.lesson.CurrentBook, kTextbook);
  EXPECT_EQ(app.state.lesson.LessonIndex, 1);
  EXPECT_EQ(app.state.mode.ModeIndex, 1);
  EXPECT_EQ(app.state.reading.AllReadCount, 1);
  EXPECT_EQ(app.state.reading.SenReadCount, 1);
  EXPECT_TRUE(app.form2().Item("AllReadTimeSet", 1).Checked());
  // Counted from today, not from the day the folder was made.
  EXPECT_EQ(app.state.stats.FristDay, app.state.stats.LastDate);
  EXPECT_EQ(app.state.stats.StudyDate, 1);

  c.lessonPlayer.ClearCalls();
  const std::vector<ui::Label*> words = WordsOf(c.program.form1, 1);
  ASSERT_FALSE(words.empty());
  words[0]->Click();
  EXPECT_EQ(app.state.sentence.f, 1);
  const std::vector<std::string> seeks = Seeks(c.lessonPlayer);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(c.lessonPlayer.State(), platform::PlayState::Playing);
  const double length = app.state.sentence.S2 - app.state.sentence.S1;
  c.clock.Advance(static_cast<ui::Millis>(length * 1000 + 1000 + 3000));
  EXPECT_GE(app.state.sentence.f, 2);  // continuous play went on
}

// A first start's volume window: moving only the sentence slider turns to
// volumes set by hand and leaves the word volume where the player had it,
// in the window and in the player, also after the next lesson's load.
TEST_F(ShippedSettings, MovingOnlyTheSentenceSliderLeavesTheWordVolume) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  StartWithTheTextbook(c);
  const int word = c.wordPlayer.Volume();
  ui::MenuItem& volume = app.form2().Item("ytg", 1);  // "音量调节"
  volume.RaiseClick();
  ASSERT_NE(app.playback.VolumeWindow(), nullptr);
  app.playback.VolumeWindow()->Slider1.HostScrolled(40);
  EXPECT_EQ(app.playback.VolumeWindow()->Slider2.Value(), word);
  app.playback.VolumeWindow()->ExitCommand.Click();
  volume.RaiseClick();
  ASSERT_NE(app.playback.VolumeWindow(), nullptr);
  EXPECT_TRUE(app.playback.VolumeWindow()->Option2.Value());
  EXPECT_EQ(app.playback.VolumeWindow()->Slider1.Value(), 40);
  EXPECT_EQ(app.playback.VolumeWindow()->Slider2.Value(), word);
  app.playback.VolumeWindow()->ExitCommand.Click();
  OpenTextbookLesson(c, 2);
  if (HasFatalFailure()) return;
  EXPECT_EQ(c.lessonPlayer.Volume(), 40);
  EXPECT_EQ(c.wordPlayer.Volume(), word);
}

// A first start's menus and windows show the values the program uses: the
// pass mark ticked, the Chinese reading's menu item, what continuous play
// does at the lesson's end, the Chinese voice window's readings, and the
// volume window's hint for Chinese reading.
TEST_F(ShippedSettings, TheMenusAndWindowsShowTheValuesInUse) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  menus::Form2& menu = app.form2();
  StartWithTheTextbook(c);
  for (const char* marks : {"WriteFraSet", "SetPass"}) {
    for (int i = 0; i <= 4; ++i)
      EXPECT_EQ(menu.Item(marks, i).Checked(), i == 4) << marks << "(" << i << ")";
  }
  EXPECT_EQ(menu.Item("bjk", 2).Caption(), "关闭中文朗读");
  // The video size a video course opens at: the smallest, as the preview
  // shows it and the video-size menu offers only to enlarge it.
  EXPECT_EQ(app.state.view.CurrentVideoSize, 1);
  // Continuous play stops at the lesson's end, and "停止播放" says so.
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(menu.Item("ReadEnd", i).Checked(), i == 0) << i;
  menu.Item("bjk", 3).RaiseClick();  // "中文朗读设置"
  ASSERT_NE(app.chinese.Window(), nullptr);
  EXPECT_EQ(app.chinese.Window()->Combo1.ListIndex(), 0);
  EXPECT_EQ(app.chinese.Window()->Combo1.Text(), "1");
  EXPECT_EQ(app.chinese.Window()->Check1.Value(), 0);
  c.dialogs.shown.clear();
  menu.Item("ytg", 1).RaiseClick();  // "音量调节"
  ASSERT_EQ(c.dialogs.shown.size(), 1u);
  EXPECT_NE(c.dialogs.shown[0].text.find("中文朗读音量"), std::string::npos);
}

// Every exclusive group of the menus ticks, at a first start on the shipped
// settings, the one item of the value the program uses, seen on the tab
// whose menu holds it: a shipped value the menu does not offer would leave
// the group without a tick while the program uses some value all the same
// (each word read once with no "单词朗读次数" ticked).
TEST_F(ShippedSettings, EveryExclusiveGroupTicksTheValueInUse) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const struct {
    const char* group;
    int tab;   // 1 the full text, 6 word browse, 4 the dictation
    int item;  // the item ticked
  } groups[] = {
      // The nine modes' read counts ("1次") and pauses ("1秒"), and the
      // thirteen speed groups ("常速").
      {"AllModeReadSet", 1, 1}, {"AllReadTimeSet", 1, 1}, {"AllSpeedSet", 1, 0},
      {"SenModeReadSet", 1, 1}, {"SenReadTimeSet", 1, 1}, {"SenSpeedSet", 1, 0},
      {"WriteModeReadSet", 1, 1}, {"WriteReadTimeSet", 1, 1}, {"WriteSpeedSet", 1, 0},
      {"ClickModeReadSet", 1, 1}, {"ClickReadTimeSet", 1, 1}, {"ClickSpeedSet", 1, 0},
      {"PenModeReadSet", 1, 1}, {"PenReadTimeSet", 1, 1}, {"PenSpeedSet", 1, 0},
      {"OrderModeReadSet", 1, 1}, {"OrderReadTimeSet", 1, 1}, {"OrderSpeedSet", 1, 0},
      {"BackModeReadSet", 1, 1}, {"BackReadTimeSet", 1, 1}, {"BackSpeedSet", 1, 0},
      {"MiniModeReadSet", 1, 1}, {"MiniReadTimeSet", 1, 1}, {"MiniSpeedSet", 1, 0},
      {"RecordModeReadSet", 6, 1}, {"RecordReadTimeSet", 6, 1}, {"RecordSpeedSet", 6, 0},
      {"PlaySpeedSet", 1, 0}, {"YlSpeedSet", 1, 0}, {"CurrentWordSpeedSet", 1, 0},
      {"VideoSpeedSet", 1, 0},
      // Word browse: by hand, each word read once, two seconds apart.
      {"RecordModeSet", 6, 1}, {"WordReadNumSet", 6, 0}, {"WordIntTimeSet", 6, 2},
      // The dictations: the word-order variant, practice, meaning first,
      // the pass mark 100, in both dictation menus and the hidden mirror.
      {"LookWriteModeSet", 4, 0}, {"PenWriteModeSet", 4, 0}, {"BackWriteModeSet", 4, 0},
      {"WriteModeSet", 4, 0}, {"PenStudySet", 1, 0}, {"BackTestSet", 1, 0},
      {"CueOrderNum", 1, 0}, {"BackOrderNum", 1, 0}, {"WriteFraSet", 1, 4}, {"SetPass", 1, 4},
      // Sentence study by hand on the second recorder; word ordering by
      // length with the pass at 90 %; listen and pick and recall in their
      // first styles.
      {"SenReadSet", 1, 0}, {"SenRecSet", 1, 1}, {"WordOrderTab", 1, 1}, {"RightNum", 1, 1},
      {"ClickModeNum", 1, 0}, {"RSW", 1, 1},
      // The whole text, notebook 1, the default colours, "停止播放", the
      // mini bar within the lesson, the word list browsed, the first online
      // dictionary.
      {"ShowTextMode", 1, 0}, {"CurrentNoteIndex", 1, 0}, {"BackColorSet", 1, 0},
      {"ReadEnd", 1, 0}, {"LessonReturnSet", 1, 0}, {"WordPoint", 1, 0},
      {"ClickListWord", 1, 0}, {"WordDic", 1, 0},
  };
  Composed c(tmp.path());
  app::App& app = c.program.app;
  StartWithTheTextbook(c);
  menus::Form2& menu = app.form2();
  for (const menus::Form2::RadioGroup& g : menus::Form2::RadioGroups()) {
    EXPECT_TRUE(std::any_of(std::begin(groups), std::end(groups),
                            [&](const auto& row) { return std::string(row.group) == g.group; }))
        << g.group << " has no row";
  }
  for (int tab : {1, 6, 4}) {
    app.modes.TabImage_Click(tab);
    c.clock.Advance(1000);
    for (const auto& row : groups) {
      if (row.tab != tab) continue;
      std::vector<int> ticked;
      for (const ui::MenuItem* item : menu.Group(row.group))
        if (item->Checked()) ticked.push_back(item->Index());
      EXPECT_EQ(ticked, std::vector<int>{row.item}) << row.group;
    }
  }
  EXPECT_EQ(app.state.reading.WordReadCount, 1);
  // The file ships that value itself, not one the start-up has to mend.
  std::string shipped;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", shipped));
  EXPECT_EQ(app::SplitSettingsLine(shipped).Item(68), "1");
}

// Chinese reading is on alike in the modes that go on after a sentence and
// in the exercises that stop there: after the sentence's last play the
// Chinese voice reads its Chinese once.
TEST_F(ShippedSettings, EveryModeReadsTheChineseOnceAfterTheEnglish) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  for (const int mode : {1, 2, 4, 7, 8, 10, 11}) {
    SCOPED_TRACE(mode);
    test_support::TempFolder copy;
    for (const char* dir : {"Book", "SETTING", "Sound"})
      fs::copy(tmp.path() / dir, copy.path() / dir, fs::copy_options::recursive);
    Composed c(copy.path());
    app::App& app = c.program.app;
    platform::FakeSpeechVoice* voice = nullptr;
    app.chinese.Make = [&] {
      auto v = std::make_unique<platform::FakeSpeechVoice>(
          c.clock, std::vector<platform::VoiceInfo>{{"cmn", "cmn", "cmn"}});
      voice = v.get();
      return v;
    };
    StartWithTheTextbook(c);
    if (mode == 7 || mode == 11) {
      // The dictation tab, then the variant in its settings menu.
      app.modes.TabImage_Click(4);
      app.form2().Item("LookWriteModeSet", mode == 7 ? 2 : 1).RaiseClick();
    } else if (mode != 1) {
      app.modes.TabImage_Click(mode);
    }
    c.clock.Advance(1000);
    ASSERT_EQ(app.state.mode.ModeIndex, mode);
    // The sentence played again and heard to its end, its Chinese and the
    // pause after it: what is spoken from then on.
    const std::size_t before = voice ? voice->Log().size() : 0;
    app.playback.SenPlaySound();
    const std::string chinese = c.program.form1.SenChineseLabel.Caption();
    ASSERT_FALSE(chinese.empty());
    const double length = app.state.sentence.S2 - app.state.sentence.S1;
    c.clock.Advance(static_cast<ui::Millis>(length * 1000) + 3000);
    ASSERT_NE(voice, nullptr) << "the Chinese voice was never asked";
    std::vector<std::string> spoken;
    for (std::size_t i = before; i < voice->Log().size(); ++i) {
      if (voice->Log()[i].starts_with("Speak ")) spoken.push_back(voice->Log()[i].substr(6));
    }
    EXPECT_EQ(spoken, std::vector<std::string>{chinese});
  }
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(common::ReadFileBytes(e.path(), bytes)) << e.path();
    files[fs::relative(e.path(), folder).string()] = bytes;
  }
  return files;
}

// A second start on a folder that a running program holds (a double click
// on the icon twice) neither loads the folder nor writes it, not even at its
// exit; the running program keeps its folder and saves at its own exit, and
// once it has ended the next start loads the folder.
TEST_F(ComposedProgram, ASecondProgramOnAHeldFolderNeitherLoadsNorWritesIt) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  {
    std::optional<Composed> first(std::in_place, tmp.path());
    StartWithTheTextbook(*first);
    ASSERT_TRUE(first->program.HoldsFolder());
    ASSERT_GT(first->program.app.state.lesson.AllSenCount, 0);
    const auto before = FolderBytes(tmp.path());
    {
      Composed second(tmp.path());
      EXPECT_FALSE(second.program.HoldsFolder());
      StartWithTheTextbook(second);
      EXPECT_EQ(second.program.app.state.lesson.AllSenCount, 0);
      EXPECT_EQ(second.program.form1.TreeView1.NodeCount(), 0);
      EXPECT_FALSE(second.program.form1.Visible());
      second.program.form1.ExitCommand.Click();
      second.clock.Advance(1000);
      EXPECT_TRUE(second.dialogs.shown.empty());
    }
    EXPECT_EQ(FolderBytes(tmp.path()), before);
    first->program.form1.ExitCommand.Click();
    EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "SetFile.dat"));
  }
  Composed next(tmp.path());
  EXPECT_TRUE(next.program.HoldsFolder());
  StartWithTheTextbook(next);
  EXPECT_GT(next.program.app.state.lesson.AllSenCount, 0);
}

// Word look-up: a sentence imported from the textbook, then "打开笔记本" on
// the confirmation. The notebook opens in the full text at the sentence just
// imported, which plays from its own lesson's sound at its own times, and
// the end detector watches it.
TEST_F(ComposedProgram, TheOpenedNotebookPlaysTheImportedSentenceFromItsLesson) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  app::App& app = c.program.app;
  app::MainForm& form = c.program.form1;
  StartWithTheTextbook(c);
  OpenTextbookLesson(c, 3);
  if (HasFatalFailure()) return;
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  const double start = app.state.sentence.S1, end = app.state.sentence.S2;
  ASSERT_GT(end, start);
  ASSERT_TRUE(app.lookup.notebooks.SetNote());
  ASSERT_TRUE(form.Picture7[23].Visible());

  c.lessonPlayer.ClearCalls();
  form.Command12[11].Click();
  EXPECT_FALSE(form.Picture7[23].Visible());
  EXPECT_EQ(app.state.lesson.CurrentBook, "我的笔记本");
  EXPECT_EQ(app.state.mode.ModeIndex, 1);
  EXPECT_EQ(app.state.sentence.f, app.state.lesson.AllSenCount);
  EXPECT_EQ(app.state.sentence.S1, start);
  EXPECT_EQ(c.lessonPlayer.Path(), app.lesson.MediaPathFor(kTextbook, 3));
  c.clock.Advance(20);
  EXPECT_EQ(c.lessonPlayer.State(), platform::PlayState::Playing);
  EXPECT_NEAR(c.lessonPlayer.Position(), start, 0.1);
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());
  // The settings name the notebook as the open lesson.
  std::string settings;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", settings));
  EXPECT_EQ(app::SplitSettingsLine(settings).Item(1).value_or(""),
            std::to_string(app.state.lesson.NodeIndex));
}

// The colour dialog's next answer. The script's variant of answers trips
// the compiler's uninitialised-use guess here (its string alternative is
// never the one made).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
[[gnu::noinline]] void AnswerColour(platform::FakeDialogs& d, ui::Color c) { d.AnswerColor(c); }
#pragma GCC diagnostic pop

// Settings menus: the display, study-mode, show/hide and colour choices that
// the settings file holds come back after an exit and a new start, the whole
// menu tree (marks, captions, enabling), the switches the views read and the
// colours the views are drawn in. The speed is not kept: a slow speed chosen
// last comes back as normal speed.
TEST_F(ComposedProgram, DisplayAndStudyChoicesAreKeptOverARestart) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const struct {
    const char* item;
    int index;
    std::optional<ui::Color> colour = std::nullopt;  // the colour dialog's answer
  } choices[] = {
      {"SenModeChinese", -1},
      {"SenSetChinese", -1},
      {"ClickSetChinese", -1},
      {"OrderSetChinese", -1},
      {"BackSetChinese", -1},
      {"GetChinese", -1},
      {"SetChineseText", -1},
      {"SetEnglishText", -1},
      {"MiniChinese", -1},
      {"ClickModeNum", 1},
      {"ClickListWord", 2},
      {"CloseWordList", -1},
      {"RecordModeSet", 0},
      {"WordLate", -1},
      {"SenRecSet", 1},
      {"ReadEnd", 2},
      {"RSW", 2},
      {"VideoSetEnglish", -1},
      {"VideoSetChinese", -1},
      {"WordOrderTab", 1},
      {"RightNum", 1},
      {"BackColorSet", 2},
      {"FaceColor", 0, ui::Rgb(0, 0, 0)},
      {"FaceColor", 1, ui::Rgb(200, 30, 30)},
      {"SetSenColor", -1, ui::Rgb(255, 200, 0)},
      {"WordToolColor", -1, ui::Rgb(0, 128, 255)},
  };
  struct Colours {
    ui::Color area, band, english, chinese, chineseLabel;
    long senColor;
    std::string toolColor;
    bool operator==(const Colours&) const = default;
  };
  auto coloursOf = [](const program::Headless& c) {
    const app::MainForm& f = c.program.form1;
    return Colours{f.AllWordTextPicture.BackColor(),  f.Label1[134].BackColor(),
                   f.Label1[220].BackColor(),         f.Label1[221].BackColor(),
                   f.Label1[117].ForeColor(),         c.program.app.state.view.SenColor,
                   c.program.app.state.view.ToolColor};
  };
  std::string dump;
  app::ReadingSettings reading;
  app::ModeState mode;
  std::string tm26, tm27, tm10;
  Colours colours;
  {
    // The first start and its exit write the settings file the choices
    // are made over.
    Composed c(tmp.path());
    c.program.Start();
    c.clock.Advance(2000);
    c.program.start.ExitCommand_Click();
  }
  {
    Composed c(tmp.path());
    StartWithTheTextbook(c);
    const app::ReadingSettings first = c.program.app.state.reading;
    const long firstClickMode = c.program.app.state.mode.ClickMode;
    for (const auto& choice : choices) {
      if (choice.colour) AnswerColour(c.dialogs, *choice.colour);
      c.program.app.form2().Item(choice.item, choice.index).RaiseClick();
      c.clock.Advance(500);
    }
    EXPECT_TRUE(c.dialogs.errors.empty()) << c.dialogs.errors.front();
    const app::State& st = c.program.app.state;
    // Every switch moved.
    EXPECT_NE(st.reading.BackChineseCheck, first.BackChineseCheck);
    EXPECT_NE(st.reading.CloseWord, first.CloseWord);
    EXPECT_NE(st.reading.WordAutoMode, first.WordAutoMode);
    EXPECT_NE(st.reading.VideoEnglishCheck, first.VideoEnglishCheck);
    EXPECT_NE(st.reading.VideoChineseCheck, first.VideoChineseCheck);
    EXPECT_NE(st.mode.ClickMode, firstClickMode);
    EXPECT_EQ(st.reading.OrderRightRes, 90);
    colours = coloursOf(c);
    EXPECT_EQ(colours.area, ui::Rgb(199, 237, 204));
    EXPECT_EQ(colours.english, ui::Rgb(1, 1, 1)) << "a black cover is kept almost black";
    EXPECT_EQ(colours.chinese, ui::Rgb(200, 30, 30));
    dump = c.program.app.form2().Dump();
    reading = st.reading;
    mode = st.mode;
    tm27 = st.slots.TM[27];
    tm10 = st.slots.TM[10];
    // The slow speed, chosen last, is not among what the file keeps.
    c.program.app.form2().Item("AllSpeedSet", 1).RaiseClick();
    ASSERT_TRUE(c.program.app.form2().Item("AllSpeedSet", 1).Checked());
    c.program.start.ExitCommand_Click();
  }
  std::string settings;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", settings));
  tm26 = app::SplitSettingsLine(settings).Item(136).value_or("");
  EXPECT_EQ(tm26, "90");

  Composed c(tmp.path());
  StartWithTheTextbook(c);
  const app::State& st = c.program.app.state;
  EXPECT_EQ(st.slots.TM[26], tm26);
  EXPECT_EQ(st.slots.TM[27], tm27);
  EXPECT_EQ(st.slots.TM[10], tm10);
  EXPECT_EQ(st.mode.WordStudyIndex, mode.WordStudyIndex);
  EXPECT_EQ(st.mode.ClickMode, mode.ClickMode);
  EXPECT_EQ(st.reading.OrderRightRes, reading.OrderRightRes);
  for (long app::ReadingSettings::*v :
       {&app::ReadingSettings::SenChineseCheck, &app::ReadingSettings::WordChineseCheck,
        &app::ReadingSettings::ClickChineseCheck, &app::ReadingSettings::OrderChineseCheck,
        &app::ReadingSettings::BackChineseCheck, &app::ReadingSettings::GetChineseCheck,
        &app::ReadingSettings::WriteEnglishCheck, &app::ReadingSettings::WriteChineseCheck,
        &app::ReadingSettings::MiniShowChinese, &app::ReadingSettings::CloseWord,
        &app::ReadingSettings::RecordMode, &app::ReadingSettings::VideoEnglishCheck,
        &app::ReadingSettings::VideoChineseCheck})
    EXPECT_EQ(st.reading.*v, reading.*v);
  EXPECT_EQ(st.reading.WordAutoMode, reading.WordAutoMode);
  EXPECT_TRUE(coloursOf(c) == colours);
  EXPECT_EQ(c.program.form1.MainPicture.BackColor(), colours.area);
  EXPECT_TRUE(c.program.app.form2().Item("AllSpeedSet", 0).Checked());
  EXPECT_EQ(c.program.app.form2().Dump(), dump);
}

// Damaged values in the settings file give menus that say what the views
// show and what the next click does, and no crash: switches of -1 and 7, a
// listen-and-pick style that is no number, a word-list style past the last,
// colours outside black to white. The next exit writes values that read
// back.
TEST_F(ComposedProgram, DamagedDisplayChoicesGiveConsistentMenus) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const fs::path file = tmp.path() / "SETTING" / "SetFile.dat";
  {
    Composed c(tmp.path());
    c.program.Start();
    c.clock.Advance(2000);
    c.program.start.ExitCommand_Click();
  }
  // The Chinese switches with the line and the cover they choose between.
  struct Pair {
    const char* item;
    int setting;
    long app::ReadingSettings::*value;
    const char* line;
    int cover;
  };
  const Pair pairs[] = {
      {"SenModeChinese", 20, &app::ReadingSettings::SenChineseCheck, "SenChineseLabel", 114},
      {"ClickSetChinese", 21, &app::ReadingSettings::ClickChineseCheck, "ClickWordChineseLabel",
       122},
      {"SenSetChinese", 22, &app::ReadingSettings::WordChineseCheck, "WriteWordChineseLabel", 115},
      {"GetChinese", 59, &app::ReadingSettings::GetChineseCheck, "Label1_118", 119},
      {"OrderSetChinese", 60, &app::ReadingSettings::OrderChineseCheck, "Label1_120", 121},
      {"BackSetChinese", 61, &app::ReadingSettings::BackChineseCheck, "Label1_116", 117},
  };
  // The other switches: each click leaves 0 or 1.
  const struct {
    const char* item;
    int setting;
    long app::ReadingSettings::*value;
  } switches[] = {
      {"MiniChinese", 45, &app::ReadingSettings::MiniShowChinese},
      {"VideoSetEnglish", 26, &app::ReadingSettings::VideoEnglishCheck},
      {"VideoSetChinese", 27, &app::ReadingSettings::VideoChineseCheck},
      {"CloseWordList", 64, &app::ReadingSettings::CloseWord},
  };
  auto line = [](app::MainForm& f, const char* name) -> ui::Control& {
    const std::string n = name;
    const std::size_t cut = n.find('_');
    return cut == std::string::npos ? *f.Find(n)
                                    : *f.Find(n.substr(0, cut), std::stoi(n.substr(cut + 1)));
  };
  auto checked = [](menus::Form2& m, const char* group) {
    std::vector<int> on;
    for (ui::MenuItem* item : m.Group(group))
      if (item->Checked()) on.push_back(item->Index());
    return on;
  };
  for (const char* bad : {"-1", "7"}) {
    SCOPED_TRACE(bad);
    std::string text;
    ASSERT_TRUE(common::LoadTextDocument(file, text));
    std::vector<std::string> values;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('/', begin)) != std::string::npos; begin = end + 1)
      values.push_back(text.substr(begin, end - begin));
    auto set = [&](int k, const std::string& v) { values.at(static_cast<std::size_t>(k - 1)) = v; };
    for (const Pair& p : pairs) set(p.setting, bad);
    for (const auto& sw : switches) set(sw.setting, bad);
    set(137, "x");           // TM27
    set(63, "9");            // WordStudyIndex
    set(88, "-5");           // text-area colour
    set(107, "16777216");    // English cover
    set(108, "-1");          // Chinese cover
    set(40, "-7");           // key-sentence highlight
    set(105, "4294967296");  // word-browse mark
    std::string joined;
    for (const std::string& v : values) joined += v + "/";
    ASSERT_TRUE(common::SaveTextDocument(file, joined));

    Composed c(tmp.path());
    StartWithTheTextbook(c);
    app::App& app = c.program.app;
    app::MainForm& f = c.program.form1;
    menus::Form2& m = app.form2();
    // The subtitle switches read as hidden, and held so: caption, picture
    // and line agree with what their clicks read.
    EXPECT_EQ(app.state.reading.VideoEnglishCheck, 0);
    EXPECT_EQ(app.state.reading.VideoChineseCheck, 0);
    EXPECT_EQ(m.Item("VideoSetEnglish").Caption(), "显示英文字幕");
    EXPECT_EQ(m.Item("VideoSetChinese").Caption(), "显示中文字幕");
    EXPECT_FALSE(app.video.form15().Label2.Visible());
    for (const ui::Image* sw : {&f.Image12, &f.Image13})
      EXPECT_NE(sw->Picture().find("Check_0.jpg"), std::string::npos) << sw->Picture();
    for (const Pair& p : pairs) {
      SCOPED_TRACE(p.item);
      for (int click = 0; click < 3; ++click) {
        const bool shown = line(f, p.line).Visible();
        EXPECT_NE(shown, f.Label1[p.cover].Visible()) << "one of line and cover shows";
        EXPECT_EQ(m.Item(p.item).Caption(), shown ? "隐藏中文" : "显示中文");
        m.Item(p.item).RaiseClick();
        // Each item tests a switch outside 0 and 1 its own way; after a
        // click it is 0 or 1 and says what shows.
        const long now = app.state.reading.*p.value;
        EXPECT_TRUE(now == 0 || now == 1) << now;
        EXPECT_EQ(now == 1, line(f, p.line).Visible());
        if (click > 0) {
          EXPECT_NE(now == 1, shown) << "the click goes the way the caption says";
        }
      }
    }
    // A hidden list is only 1: the first click hides the list shown.
    EXPECT_EQ(m.Item("CloseWordList").Caption(), "隐藏单词列表");
    EXPECT_TRUE(m.Item("WordStudyMode").Enabled());
    for (const auto& sw : switches) {
      SCOPED_TRACE(sw.item);
      for (int click = 0; click < 2; ++click) {
        m.Item(sw.item).RaiseClick();
        const long now = app.state.reading.*sw.value;
        EXPECT_TRUE(now == 0 || now == 1) << now;
        if (click == 0 && sw.value == &app::ReadingSettings::CloseWord) {
          EXPECT_EQ(now, 1);
        }
      }
    }
    // A style that is no number is the first; a word-list style past the
    // last ticks none, in both groups alike, until one is chosen.
    EXPECT_EQ(checked(m, "ClickModeNum"), std::vector<int>{0});
    EXPECT_TRUE(checked(m, "ClickListWord").empty());
    EXPECT_TRUE(checked(m, "WordPoint").empty());
    m.Item("WordPoint", 3).RaiseClick();
    EXPECT_EQ(checked(m, "ClickListWord"), std::vector<int>{3});
    EXPECT_EQ(checked(m, "WordPoint"), std::vector<int>{3});
    // Colours that are none keep the start colours: white text areas with
    // the default theme ticked, the start covers, yellow key sentences and
    // no word mark colour.
    EXPECT_EQ(f.AllWordTextPicture.BackColor(), ui::kWhite);
    EXPECT_EQ(f.MainPicture.BackColor(), ui::kWhite);
    EXPECT_EQ(checked(m, "BackColorSet"), std::vector<int>{0});
    EXPECT_EQ(f.Label1[220].BackColor(), ui::Rgb(0, 0, 255));
    EXPECT_EQ(f.Label1[221].BackColor(), ui::Rgb(255, 0, 0));
    EXPECT_GE(app.state.view.SenColor, 0);
    EXPECT_LE(app.state.view.SenColor, 0xFFFFFF);
    EXPECT_EQ(app.state.view.ToolColor, "");
    c.program.start.ExitCommand_Click();
  }
  // What the exit wrote reads back as colours.
  std::string text;
  ASSERT_TRUE(common::LoadTextDocument(file, text));
  const app::SettingsLine saved = app::SplitSettingsLine(text);
  for (int k : {88, 107, 108, 40}) {
    const long v = std::stol(saved.Item(k).value_or("-1"));
    EXPECT_TRUE(v >= 0 && v <= 0xFFFFFF) << k << " " << v;
  }
}

}  // namespace
}  // namespace program_test
