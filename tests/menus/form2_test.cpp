/*
 * Checks the menu window: what captions, bullets and ticks its items carry, and how they move to
 * and from the settings file. Each fixture test gets an app over an empty temporary folder, with
 * fakes for clock, text metrics and pictures. The window does not exist until app.form2() is first
 * called, so a notebook list has to be on disk before that call. The settings tests run a fixed
 * course: write the file, reset the marks with mlt, read the line, apply items one by one, then
 * save and compare.
 */
#include "menus/form2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/menu_reset.h"
#include "app/typical_settings.h"
#include "common/fileio.h"
#include "common/textdoc.h"
#include "platform/dialogs/fake_dialogs.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace menus {
namespace {

namespace fs = std::filesystem;

// Members are built in the order they stand: app needs the folder's path and the clock, and
// desktop needs the metrics and pictures, so those four come first. The desktop is handed to app
// in the constructor, before a test can ask for the window.
class MenuWindowTest : public ::testing::Test {
 protected:
  test_support::TempFolder tmp;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  app::App app{tmp.path(), clock};

  MenuWindowTest() { app.desktop = &desktop; }

  // Call this before the first app.form2(), or after UnloadForm2(), since the names are taken when
  // the window is set up. A failed ASSERT here ends only this helper; the test that called it goes
  // on.
  void WriteNotebookList(const std::string& text) {
    fs::create_directories(tmp.path() / "SETTING" / "BookList");
    ASSERT_TRUE(
        common::SaveTextDocument(tmp.path() / "SETTING" / "BookList" / "我的笔记本.dat", text));
  }
  std::vector<std::string> NoteCaptions() {
    std::vector<std::string> c;
    for (ui::MenuItem* m : app.form2().Group("CurrentNoteIndex")) c.push_back(m->Caption());
    return c;
  }
  // The look is compared both ways: an option without its bullet and a non-option with one both
  // give false. Entries from index 3 on in BackColorSet and ShowTextMode sit in the group but are
  // not options, so they have to be without it.
  bool AllGroupsRadio() {
    Form2& f = app.form2();
    for (const Form2::RadioGroup& g : Form2::RadioGroups()) {
      for (ui::MenuItem* m : f.Group(g.group)) {
        bool option = !(std::string_view(g.group) == "BackColorSet" && m->Index() >= 3) &&
                      !(std::string_view(g.group) == "ShowTextMode" && m->Index() >= 3);
        if (m->RadioLook() != option) return false;
      }
    }
    return true;
  }
};

// The captions of the items that no list names, up to the tenth: Defaults(3) gives the eight from
// 第3笔记本 to 第10笔记本.
std::vector<std::string> Defaults(int from) {
  std::vector<std::string> v;
  for (int i = from; i <= 10; ++i) v.push_back("第" + std::to_string(i) + "笔记本");
  return v;
}

// The first character is dropped whatever it is, even one of several bytes, and each name then
// runs up to its closing caret. So "^^b^" leaves "^b^", which gives an empty name and "b", while
// text with no caret after its first character gives none. Reading stops at ten names, so the
// eleventh is ignored.
TEST(NotebookNames, CaretListsAreReadTolerantly) {
  struct Case {
    const char* list;
    std::vector<std::string> names;
  } cases[] = {
      {"^英语角^旅行^", {"英语角", "旅行"}},
      {"", {}},
      {"no carets", {}},
      {"^", {}},
      {"^完整^未完", {"完整"}},  // the unterminated tail is no name
      {"^^b^", {"", "b"}},
      {"笔英语角^旅行^", {"英语角", "旅行"}},  // any first character opens the list
      {"笔^旅行^", {"", "旅行"}},
      {"^1^2^3^4^5^6^7^8^9^10^11^", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NotebookNamesOf(c.list), c.names) << c.list;
}

TEST_F(MenuWindowTest, TwoNotebookNamesRenameTheirItemsAndAllGroupsGetBullets) {
  WriteNotebookList("^英语角^旅行^");
  std::vector<std::string> expected = {"英语角", "旅行"};
  // Two names fill the first two items and the other eight keep their own captions, ten in all.
  for (const std::string& d : Defaults(3)) expected.push_back(d);
  EXPECT_EQ(NoteCaptions(), expected);
  EXPECT_TRUE(AllGroupsRadio());
}

TEST_F(MenuWindowTest, BadNotebookListsStillFinishTheSetUp) {
  // The fixed seed makes the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(15);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  struct Case {
    std::optional<std::string> list;
    std::vector<std::string> captions;
  } cases[] = {
      {std::nullopt, Defaults(1)},
      {std::string("no carets here"), Defaults(1)},
      {std::string("^1^2^3^4^5^6^7^8^9^10^11^"),
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {noise, {}},
  };
  for (auto& c : cases) {
    std::error_code ec;
    fs::remove_all(tmp.path() / "SETTING", ec);
    // Without a list, the SETTING folder stays removed and the window has to set itself up with no
    // file at all.
    if (c.list) {
      fs::create_directories(tmp.path() / "SETTING" / "BookList");
      ASSERT_TRUE(
          common::WriteFileAtomic(tmp.path() / "SETTING" / "BookList" / "我的笔记本.dat", *c.list));
    }
    // Dropping the window makes the next app.form2() build it anew from this case's list;
    // otherwise the captions of the case before would still show.
    app.UnloadForm2();
    // Empty captions mean "not compared": the noise may hold carets by chance, so for it only the
    // limit of ten names and the bullets are checked.
    if (!c.captions.empty()) {
      EXPECT_EQ(NoteCaptions(), c.captions);
    }
    EXPECT_LE(app.form2().NotebookNames().size(), 10u);
    EXPECT_TRUE(AllGroupsRadio());
  }
}

TEST(BundledNotebooks, TheProgramFolderListNamesTheTenNotebooks) {
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  app::App app{ES_PROGRAM_DIR, clock};
  app.desktop = &desktop;
  std::string list;
  ASSERT_TRUE(common::LoadTextDocument(
      fs::path(ES_PROGRAM_DIR) / "SETTING" / "BookList" / "我的笔记本.dat", list));
  const std::vector<std::string>& names = app.form2().NotebookNames();
  ASSERT_EQ(names.size(), 10u);
  // Items count from 0, so index 9 is the tenth notebook.
  EXPECT_EQ(app.form2().Item("CurrentNoteIndex", 9).Caption(), names[9]);
  // The first name has to stand between carets in the file itself, which ties the window's names
  // to the text on disk.
  EXPECT_NE(list.find("^" + names[0] + "^"), std::string::npos);
}

TEST_F(MenuWindowTest, PositionsCountOnlyVisibleEntries) {
  Form2& f = app.form2();
  // Indexes below count from 0 over the shown children only, so write[4] is the fifth visible
  // entry. Hiding, showing or inserting an entry shifts all those after it.
  auto visible = [](ui::MenuItem& menu) {
    std::vector<ui::MenuItem*> v;
    for (const auto& c : menu.Children()) {
      if (c->Visible()) v.push_back(c.get());
    }
    return v;
  };
  std::vector<ui::MenuItem*> write = visible(f.Item("WriteSet"));
  EXPECT_EQ(write[4]->Name(), "ToTestMode");
  EXPECT_EQ(write[6]->Name(), "SetCueOrder");
  EXPECT_EQ(write[10]->Name(), "WriteSet0");
  EXPECT_EQ(visible(f.Item("SenModeSet"))[7]->Name(), "SetPlayMode");
  std::vector<ui::MenuItem*> pen = visible(f.Item("PenModeSet"));
  EXPECT_EQ(pen[4]->Name(), "PenModeRead");
  EXPECT_EQ(pen[6]->Name(), "PenPlayRate");
  std::vector<ui::MenuItem*> list = visible(f.Item("WordListSet"));
  ASSERT_EQ(list.size(), 17u);
  // The last four of the seventeen visible entries are one indexed group, hence the same name four
  // times.
  for (int i = 13; i <= 16; ++i) {
    EXPECT_EQ(list[static_cast<std::size_t>(i)]->Name(), "ClickListWord");
    EXPECT_TRUE(list[static_cast<std::size_t>(i)]->RadioLook());
  }
  EXPECT_EQ(f.TopMenus().size(), 17u);
}

TEST_F(MenuWindowTest, OnlyOptionItemsGetTheRadioLook) {
  Form2& f = app.form2();
  EXPECT_FALSE(f.Item("BackColorSet", 4).RadioLook());  // "自定义" keeps the tick
  EXPECT_FALSE(f.Item("BackColorSet", 3).RadioLook());
  EXPECT_TRUE(f.Item("BackColorSet", 2).RadioLook());
  EXPECT_FALSE(f.Item("ShowKeySen").RadioLook());
  EXPECT_FALSE(f.Item("SetSenColor").RadioLook());
  EXPECT_FALSE(f.Item("WordLate").RadioLook());
  // A std::function, because the walk calls itself for submenus and a lambda held in an auto
  // variable cannot name itself in its own initializer.
  std::function<void(const ui::MenuItem&)> noRadioSeparator = [&](const ui::MenuItem& m) {
    if (m.IsSeparator()) {
      EXPECT_FALSE(m.RadioLook()) << m.Name() << "(" << m.Index() << ")";
    }
    for (const auto& c : m.Children()) noRadioSeparator(*c);
  };
  for (ui::MenuItem* m : f.TopMenus()) noRadioSeparator(*m);
}

TEST_F(MenuWindowTest, DictationVariantMenusListTheModesAsTheySelectThem) {
  Form2& f = app.form2();
  // Whole lists are compared, so an added, missing or reordered entry in one of the three groups
  // fails.
  for (const char* g : {"BackWriteModeSet", "LookWriteModeSet", "PenWriteModeSet"}) {
    std::vector<std::string> captions;
    for (ui::MenuItem* m : f.Group(g)) captions.push_back(m->Caption());
    EXPECT_EQ(captions,
              (std::vector<std::string>{"单词顺序听写", "句子自由拼写", "听出哪词写哪词"}))
        << g;
  }
}

TEST_F(MenuWindowTest, DumpListsTheMenusAsDesigned) {
  WriteNotebookList("^英语角^旅行^");
  const fs::path fixture = fs::path(ES_TEST_DATA_DIR) / "menus" / "form2_menus.txt";
  // With this variable set, the fixture is first overwritten with the present dump, so the
  // comparison below then passes by construction. Run again without it to test anything. The
  // temporary stream closes at the end of its statement, before the file is read back; binary mode
  // on both sides keeps line ends as they are.
  if (std::getenv("ES_REWRITE_FIXTURES") != nullptr)
    std::ofstream(fixture, std::ios::binary) << app.form2().Dump();
  std::ifstream in(fs::path(ES_TEST_DATA_DIR) / "menus" / "form2_menus.txt", std::ios::binary);
  ASSERT_TRUE(in) << "missing fixture";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(app.form2().Dump(), expected.str());
}

TEST_F(MenuWindowTest, MenuResetClearsTheReadingGroupsAndTicksNormalSpeed) {
  EXPECT_FALSE(app.HasForm2());
  Form2& f = app.form2();
  // Marks the reset leaves alone, set beforehand.
  f.Item("SenReadTimeSet", 11).SetChecked(true);
  f.Item("RecordModeReadSet", 3).SetChecked(true);
  f.Item("RecordReadTimeSet", 2).SetChecked(true);
  f.Item("PenMode1").SetChecked(true);
  f.Item("VideoSpeedSet", 1).SetChecked(true);
  app::mlt(app);
  for (const char* g :
       {"SenModeReadSet", "WriteModeReadSet", "AllModeReadSet", "ClickModeReadSet",
        "PenModeReadSet", "OrderModeReadSet", "BackModeReadSet", "MiniModeReadSet"}) {
    for (ui::MenuItem* m : f.Group(g)) EXPECT_FALSE(m->Checked()) << g << m->Index();
  }
  for (const char* g :
       {"SenReadTimeSet", "WriteReadTimeSet", "AllReadTimeSet", "ClickReadTimeSet",
        "PenReadTimeSet", "OrderReadTimeSet", "BackReadTimeSet", "MiniReadTimeSet"}) {
    // Only indexes 0 to 8 are expected to be cleared; the tick set on index 11 beforehand has to
    // survive, as checked below.
    for (int i = 0; i <= 8; ++i) EXPECT_FALSE(f.Item(g, i).Checked()) << g << i;
  }
  EXPECT_TRUE(f.Item("SenReadTimeSet", 11).Checked());
  EXPECT_TRUE(f.Item("RecordModeReadSet", 3).Checked());
  EXPECT_TRUE(f.Item("RecordReadTimeSet", 2).Checked());
  EXPECT_TRUE(f.Item("PenMode1").Checked());
  for (const char* n :
       {"SenReadSet", "WordMode1", "WordMode2", "CurrentWordChinese", "CurrentWordPron"}) {
    // SenReadSet is an indexed group and is asked for its entry 0; the others are single items,
    // for which the index is -1.
    EXPECT_FALSE(f.Item(n, std::string_view(n) == "SenReadSet" ? 0 : -1).Checked()) << n;
  }
  int speedGroups = 0;
  for (const Form2::RadioGroup& g : Form2::RadioGroups()) {
    std::string_view name = g.group;
    // "SpeedSet" has eight characters. The length is tested first because size() - 8 would wrap
    // round for a shorter name and substr would throw.
    if (name.size() < 8 || name.substr(name.size() - 8) != "SpeedSet") continue;
    ++speedGroups;
    EXPECT_TRUE(f.Item(name, 0).Checked()) << name;
    if (name != "VideoSpeedSet") {  // its "慢速" was ticked beforehand and is left alone
      EXPECT_FALSE(f.Item(name, 1).Checked()) << name;
    }
  }
  // The count keeps the loop honest: if the suffix matched no group, the checks inside would never
  // run and nothing else would fail.
  EXPECT_EQ(speedGroups, 13);

  // A second reset has to change nothing, so the reset may be run again at any time.
  const std::string once = f.Dump();
  app::mlt(app);
  EXPECT_EQ(f.Dump(), once);
}

TEST_F(MenuWindowTest, CheckMarksAreSettingsItems) {
  fs::create_directories(tmp.path() / "SETTING");
  std::string line;
  // Builds 152 fields, each closed by "/", with only 29, 73, 77 and 78 filled. Both "1" and "True"
  // have to tick a mark.
  for (int k = 1; k <= 152; ++k) {
    if (k == 29 || k == 73)
      line += "1";
    else if (k == 78)
      line += "False";
    else if (k == 77)
      line += "True";
    line += "/";
  }
  ASSERT_TRUE(common::SaveTextDocument(tmp.path() / "SETTING" / "SetFile.dat", line));
  app::mlt(app);
  app.settings.ReadSettingsFile();
  for (int k : {29, 73, 77, 78, 30}) app.settings.ApplyItem(k);
  Form2& f = app.form2();
  EXPECT_TRUE(f.Item("CurrentWordChinese").Checked());
  EXPECT_FALSE(f.Item("CurrentWordPron").Checked());  // an empty item leaves the mark alone
  EXPECT_TRUE(f.Item("AutoNextLesson").Checked());
  EXPECT_TRUE(f.Item("WordOrderTab", 0).Checked());
  EXPECT_FALSE(f.Item("ReadWordSen").Checked());
  f.Item("WordLate").SetChecked(true);
  ASSERT_TRUE(app.settings.SetDat());
  std::string saved;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", saved));
  app::SettingsLine items = app::SplitSettingsLine(saved);
  // Item 29 was read as "1" but is saved as "True": the save writes the mark's state, not the text
  // it came from. Item 30 was empty and is saved as "False" for the same reason.
  EXPECT_EQ(*items.Item(29), "True");
  EXPECT_EQ(*items.Item(30), "False");
  EXPECT_EQ(*items.Item(72), "True");
  EXPECT_EQ(*items.Item(78), "False");
}

TEST_F(MenuWindowTest, OpeningRulesOfThePlayButtonAndRecallMenus) {
  ui::FakeHost host(desktop);
  ui::Form opener(desktop, "Form1");
  Form2& f = app.form2();
  app.state.view.SoundEngineIndex = "1";  // the backup engine
  f.Popup(opener, "RightMenu");
  EXPECT_TRUE(host.popups.empty());
  app.state.view.SoundEngineIndex = "2";
  f.Popup(opener, "RightMenu", ui::Point{120, 240});
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0].menu, &f.Item("RightMenu"));

  // Whatever was picked, the recall kinds show ClickMode afterwards.
  int clicked = -1;
  // This handler only notes the pick and leaves ClickMode alone, so the ticks checked after the
  // popup have to come from the mode.
  f.Item("RSW", 2).OnClick = [&] { clicked = 2; };
  // Mode and entry do not run in parallel: mode 1 ticks index 1, mode 2 index 0 and mode 3 index
  // 2.
  for (auto [mode, checked] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 2}}) {
    app.state.mode.ClickMode = mode;
    host.ChooseNext("听读音点出中英文");
    f.Popup(opener, "Yl");
    EXPECT_EQ(clicked, 2);
    for (ui::MenuItem* m : f.Group("RSW")) EXPECT_EQ(m->Checked(), m->Index() == checked) << mode;
  }
  EXPECT_EQ(Form2::Openers().size(), 17u);
}

TEST_F(MenuWindowTest, FullSettingsLineRoundTripsThroughTheMenus) {
  std::vector<std::string> v = app::TypicalValues();
  fs::create_directories(tmp.path() / "SETTING");
  ASSERT_TRUE(common::SaveTextDocument(tmp.path() / "SETTING" / "SetFile.dat", app::Join(v)));
  app.state.stats.LastDate = "2026-12-15";
  app::mlt(app);
  app.settings.ReadSettingsFile();
  for (int k = 1; k <= 152; ++k) app.settings.ApplyItem(k);
  EXPECT_TRUE(app.form2().Item("CueRead").Checked());
  EXPECT_FALSE(app.form2().Item("CuePron").Checked());
  ASSERT_TRUE(app.settings.SetDat());
  std::string saved;
  ASSERT_TRUE(common::LoadTextDocument(tmp.path() / "SETTING" / "SetFile.dat", saved));
  // Fields count from 1 and the vector from 0, so this is item 48. It is expected as 42 whatever
  // the typical line holds, while the rest has to come back character for character.
  v[47] = "42";
  EXPECT_EQ(saved, app::Join(v));
}

TEST_F(MenuWindowTest, FailedSaveIsShownOnceAsANotice) {
  platform::FakeDialogs dialogs;
  dialogs.AnswerMessage(platform::MsgResult::kOk);
  app.dialogs = &dialogs;
  // A folder under the file's name makes writing that file fail, without touching access rights.
  fs::create_directories(tmp.path() / "SETTING" / "WordData.dat");
  EXPECT_FALSE(app.settings.SetDat());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  EXPECT_NE(dialogs.shown[0].text.find("WordData.dat"), std::string::npos);
}

}  // namespace
}  // namespace menus
