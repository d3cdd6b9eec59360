// The program as its composition builds it, on fakes: every hook bound or
// named as an owner still to come, every control the main window has
// handed on, and one learner's session from a first start to a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/settings_line.h"
#include "common/hook.h"
#include "common/textdoc.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"
#include "ui/control_slots.h"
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

// A copy of the bundled program folder without its settings file: a first
// start.
class ComposedProgram : public ::testing::Test {
 protected:
  ComposedProgram() {
    const fs::path bundled = ES_PROGRAM_DIR;
    for (const char* dir : {"Book", "SETTING", "Sound", "Bitmap"}) {
      if (fs::exists(bundled / dir))
        fs::copy(bundled / dir, tmp.path() / dir, fs::copy_options::recursive);
    }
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

// The lessons of the textbook, 60 s of sound each, for both engines.
void AddTextbookMedia(Composed& c) {
  for (long n = 1; n <= 6; ++n) {
    const std::string media = c.program.app.lesson.MediaPathFor(kTextbook, n);
    c.lessonPlayer.AddMedia(media, 60);
    c.lessonDevice.Media().AddMedia(media, 60);
  }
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
TEST_F(ComposedProgram, ALearnersSessionIsPlayedSavedAndRestored) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  std::string written;
  long sentence = 0, reads = 0;
  {
    Composed c(tmp.path());
    AddTextbookMedia(c);
    app::App& app = c.program.app;
    app::MainForm& form = c.program.form1;
    c.program.Start();
    c.clock.Advance(2000);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(app.state.lesson.CurrentBook, kTextbook);
    EXPECT_EQ(app.state.mode.ModeIndex, 1);  // the full text

    // Lesson 2 from the course tree.
    const long node = app.catalogue.FindLessonNode(kTextbook, 2);
    ASSERT_GT(node, 0);
    form.TreeView1.RaiseNodeClick(*form.TreeView1.Node(static_cast<int>(node)));
    c.clock.Advance(1000);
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

    c.program.start.ExitCommand_Click();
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
  c.program.Start();
  c.clock.Advance(2000);
  app.form2().Item("MoreLesson").RaiseClick();
  c.clock.Advance(3000);
  ASSERT_EQ(app.state.lesson.CurrentBook, "实用英语情景会话");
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

TEST(ShippedSettings, AFirstStartReadsTheClickedSentenceAtOnce) {
  const fs::path bundled = ES_PROGRAM_DIR;
  if (!fs::exists(bundled / "SETTING" / "SetFile.dat")) GTEST_SKIP() << "no bundled content";
  test_support::TempFolder tmp;
  for (const char* dir : {"Book", "SETTING", "Sound"})
    fs::copy(bundled / dir, tmp.path() / dir, fs::copy_options::recursive);
  Composed c(tmp.path());
  AddTextbookMedia(c);
  app::App& app = c.program.app;
  c.program.Start();
  c.clock.Advance(2000);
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

// Word look-up: a sentence imported from the textbook, then "打开笔记本" on
// the confirmation. The notebook opens in the full text at the sentence just
// imported, which plays from its own lesson's sound at its own times, and
// the end detector watches it.
TEST_F(ComposedProgram, TheOpenedNotebookPlaysTheImportedSentenceFromItsLesson) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Composed c(tmp.path());
  AddTextbookMedia(c);
  app::App& app = c.program.app;
  app::MainForm& form = c.program.form1;
  c.program.Start();
  c.clock.Advance(2000);
  const long node = app.catalogue.FindLessonNode(kTextbook, 3);
  ASSERT_GT(node, 0);
  form.TreeView1.RaiseNodeClick(*form.TreeView1.Node(static_cast<int>(node)));
  c.clock.Advance(1000);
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

// Settings menus: the display, study-mode and show/hide choices that the
// settings file holds come back after an exit and a new start, the whole
// menu tree (marks, captions, enabling) and the switches the views read.
TEST_F(ComposedProgram, DisplayAndStudyChoicesAreKeptOverARestart) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  const struct {
    const char* item;
    int index;
  } choices[] = {
      {"SenModeChinese", -1}, {"SenSetChinese", -1},  {"ClickSetChinese", -1},
      {"OrderSetChinese", -1}, {"BackSetChinese", -1}, {"GetChinese", -1},
      {"SetChineseText", -1}, {"SetEnglishText", -1},  {"MiniChinese", -1},
      {"ClickModeNum", 1},    {"ClickListWord", 2},    {"CloseWordList", -1},
      {"RecordModeSet", 0},   {"WordLate", -1},        {"SenRecSet", 1},
      {"ReadEnd", 2},
  };
  std::string dump;
  app::ReadingSettings reading;
  std::string tm27, tm10;
  long wordStudy = 0;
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
    AddTextbookMedia(c);
    c.program.Start();
    c.clock.Advance(2000);
    const app::ReadingSettings first = c.program.app.state.reading;
    for (const auto& choice : choices) {
      c.program.app.form2().Item(choice.item, choice.index).RaiseClick();
      c.clock.Advance(500);
    }
    const app::State& st = c.program.app.state;
    // Every switch moved.
    EXPECT_NE(st.reading.BackChineseCheck, first.BackChineseCheck);
    EXPECT_NE(st.reading.CloseWord, first.CloseWord);
    EXPECT_NE(st.reading.WordAutoMode, first.WordAutoMode);
    dump = c.program.app.form2().Dump();
    reading = st.reading;
    tm27 = st.slots.TM[27];
    tm10 = st.slots.TM[10];
    wordStudy = st.mode.WordStudyIndex;
    c.program.start.ExitCommand_Click();
  }
  Composed c(tmp.path());
  AddTextbookMedia(c);
  c.program.Start();
  c.clock.Advance(2000);
  const app::State& st = c.program.app.state;
  EXPECT_EQ(st.slots.TM[27], tm27);
  EXPECT_EQ(st.slots.TM[10], tm10);
  EXPECT_EQ(st.mode.WordStudyIndex, wordStudy);
  for (long app::ReadingSettings::*v :
       {&app::ReadingSettings::SenChineseCheck, &app::ReadingSettings::WordChineseCheck,
        &app::ReadingSettings::ClickChineseCheck, &app::ReadingSettings::OrderChineseCheck,
        &app::ReadingSettings::BackChineseCheck, &app::ReadingSettings::GetChineseCheck,
        &app::ReadingSettings::WriteEnglishCheck, &app::ReadingSettings::MiniShowChinese,
        &app::ReadingSettings::CloseWord, &app::ReadingSettings::RecordMode})
    EXPECT_EQ(st.reading.*v, reading.*v);
  EXPECT_EQ(st.reading.WordAutoMode, reading.WordAutoMode);
  EXPECT_EQ(c.program.app.form2().Dump(), dump);
}

}  // namespace
}  // namespace program_test
