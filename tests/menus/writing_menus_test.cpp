// The settings menus of the writing exercises on the composed program:
// the variant choice in all three menus, practice or test from both
// menus, pass marks, the automatic hints, the hint order, the fill-in's
// hint switches and hint menu, reading after spelling and the scoring note.

#include "menus/writing_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace menus {
namespace {

namespace fs = std::filesystem;

// Builds one word record: the spelling, "$", its lower-case copy and five closing "$", so "Tom"
// becomes "Tom$tom$$$$$". The cast to unsigned char is needed because std::tolower is undefined
// for negative char values.
std::string Word(const std::string& text) {
  std::string headword;
  for (char c : text) headword += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text + "$" + headword + "$$$$$";
}
// Two sentences of four words and a full stop, one second each.
std::string TwoSentences() {
  // Puts "^" before each word and after the last, then adds the full stop, the Chinese text and
  // the two times between "#" signs. The first sentence starts "^Tom$tom$$$$$^likes$likes$$$$$^"
  // and its tail reads ".^#中文#1#2#" followed by empty fields.
  auto record = [](std::vector<std::string> words, const char* start, const char* end) {
    std::string r = "^";
    for (const std::string& w : words) r += Word(w) + "^";
    return r + ".^#中文#" + start + "#" + end + "#############";
  };
  // A "*" stands before, between and after the sentences, so a text of just "*" is a lesson
  // without sentences, which a later test relies on.
  return "*" + record({"Tom", "likes", "green", "apples"}, "1", "2") + "*" +
         record({"Ann", "reads", "old", "books"}, "3", "4") + "*";
}

// A dialog service that notes whether the lesson played when a message
// box opened.
struct WatchingDialogs : platform::FakeDialogs {
  // Not owned. MessageBox dereferences it unchecked, so it has to be set before a box can open;
  // the fixture does this before it installs the dialogs.
  platform::FakeMediaPlayer* player = nullptr;
  std::vector<platform::PlayState> statesAtBox;
  platform::MsgResult MessageBox(const std::string& text, platform::MsgButtons buttons,
                                 platform::MsgIcon icon, const std::string& title) override {
    // The state is noted before the base class handles the box, so it is the state at the moment
    // of opening, and the last entry here belongs to the last entry of `shown`.
    statesAtBox.push_back(player->State());
    return FakeDialogs::MessageBox(text, buttons, icon, title);
  }
};

// Runs the composed program headless in a temporary folder. A test opens a lesson with Open,
// raises menu clicks with Choose, moves the fake clock on where timers matter, and then reads the
// result from the shared state, the menu items and the main form.
class WritingMenusTest : public ::testing::Test {
 protected:
  WritingMenusTest() {
    for (const char* dir : {"Book/c", "SETTING/Sound", "SETTING/Results"})
      fs::create_directories(tmp.path() / dir);
    run = std::make_unique<program::Headless>(tmp.path());
    // The player is a member of the headless run, so its address can be taken only once `run` has
    // been created.
    dialogs.player = &run->lessonPlayer;
    app().dialogs = &dialogs;
    f().Show();
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  app::State& st() { return run->program.app.state; }
  Form2& m() { return app().form2(); }
  // Index -1 is for an item that stands alone, such as "OpenAutoCue"; the entries of a group count
  // from 0.
  void Choose(const char* item, int index = -1) { m().Item(item, index).RaiseClick(); }
  // Collects every ticked index instead of stopping at the first, so comparing with a one-element
  // vector proves both that the right entry is ticked and that no other one is.
  std::vector<int> CheckedOf(const char* group) {
    std::vector<int> on;
    for (ui::MenuItem* item : m().Group(group))
      if (item->Checked()) on.push_back(item->Index());
    return on;
  }
  bool Visible(int picture7) { return f().Picture7[picture7].Visible(); }

  // Opens lesson 1 of course c in `mode` (4 the word-order dictation).
  void Open(int mode = 4, const std::string& text = TwoSentences()) {
    // The ASSERT macros leave the function with a plain return, which is why this helper and the
    // others that use them return void.
    ASSERT_TRUE(common::SaveTextDocument(tmp.path() / "Book" / "c" / "1.dat", text));
    // No sound file is written; the lesson's media path is registered with the fake player
    // instead.
    run->lessonPlayer.AddMedia(app().lesson.MediaPathFor("c", 1), 60);
    auto& L = st().lesson;
    L.CurrentBook = "c";
    L.LessonIndex = 1;
    L.NodeIndex = 2;
    L.CurrentSenIndex = 1;
    // Pairs the variant with its mode as the menus do: 4 goes with 2, 7 with 1, and the others
    // used here, 11 and the fill-in's 9, with 5.
    st().mode.WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
    st().mode.ModeIndex = mode;
    // These three calls take no arguments and work from the state, so the lesson and the mode have
    // to be set above them. The data is loaded first, then the mode is entered, and the sentence
    // is opened last.
    app().lesson.LoadData();
    app().modes.ModeSelect();
    app().sentence.GoToSentence();
  }
  // Types into the word-order dictation's box, one key at a time.
  void Type(const std::string& text) {
    for (char c : text) {
      // The key press handler runs before the text changes, in the order a real key causes. "To"
      // therefore gives two rounds, leaving "T" and then "To". The loop goes byte by byte, so it
      // suits ASCII text.
      app().dictation.WriteWordText_KeyPress();
      f().WriteWordText.SetText(f().WriteWordText.Text() + c);
    }
  }
  // Hands over the calls noted so far and empties the list, so a call whose result is dropped
  // serves as a reset before the step under test.
  std::vector<std::string> PlayerCalls() {
    std::vector<std::string> out = run->lessonPlayer.Calls();
    run->lessonPlayer.ClearCalls();
    return out;
  }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> run;
  WatchingDialogs dialogs;
};

TEST_F(WritingMenusTest, EachVariantEntryOfEachMenuOpensItsModeEverywhere) {
  Open(4);
  // The study menu lists the variants in another order than the three groups: entry 1, mode 11, is
  // its item 2, and entry 2, mode 7, is its item 1. Hence the separate studyItem column.
  const struct {
    int index, mode, writeMode, studyItem;
    const char* panel;
    const char* name;  // the mode's name, which its entry reads
  } rows[] = {
      {0, 4, 2, 0, "WriteWordModePicture", "单词顺序听写"},
      {1, 11, 5, 2, "BackModePicture", "句子自由拼写"},
      {2, 7, 1, 1, "WriteModePicture", "听出哪词写哪词"},
  };
  for (const char* group : {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(group) + " " + std::to_string(row.index));
      EXPECT_EQ(m().Item(group, row.index).Caption(), row.name);
      // Stopped before each choice, so that a running timer afterwards was started by this choice
      // and not left over from an earlier one.
      app().panelClicks.Timer18.SetEnabled(false);
      Choose(group, row.index);
      EXPECT_EQ(st().mode.ModeIndex, row.mode);
      EXPECT_EQ(st().mode.WriteMode, row.writeMode);
      EXPECT_EQ(m().WriteModeSel, row.index);
      // The choice comes from one menu, yet the ticks of all three must follow it.
      for (const char* g : {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"})
        EXPECT_EQ(CheckedOf(g), std::vector<int>{row.index}) << g;
      EXPECT_EQ(CheckedOf("WriteModeSet"), std::vector<int>{row.studyItem});
      // These pairs know two states only: the second item stands for mode 4, the first for both
      // other variants, mode 11 included.
      EXPECT_EQ(m().Item("WordMode2").Checked(), row.mode == 4);
      EXPECT_EQ(m().Item("PenMode2").Checked(), row.mode == 4);
      EXPECT_EQ(m().Item("WordMode1").Checked(), row.mode != 4);
      EXPECT_EQ(m().Item("PenMode1").Checked(), row.mode != 4);
      for (int tab : {4, 7, 11}) EXPECT_EQ(f().TabImage[tab].Visible(), tab == row.mode) << tab;
      for (const char* panel : {"WriteWordModePicture", "BackModePicture", "WriteModePicture"})
        EXPECT_EQ(f().Find(panel)->Visible(), std::string(panel) == row.panel) << panel;
      // Only the word-order dictation's box is focused 100 ms later.
      EXPECT_EQ(app().panelClicks.Timer18.Enabled(), row.mode == 4);
      EXPECT_TRUE(app().layout.SetFocusTimer.Enabled());
    }
  }
}

TEST_F(WritingMenusTest, AVariantChosenTwiceFocusesOnce) {
  Open(4);
  // Lets the timers started by opening the lesson run out, so their focus is not counted.
  run->clock.Advance(1000);
  int focused = 0;
  // The program's own handler is kept and called from the counting one, so counting does not
  // replace the real focusing.
  auto focus = app().layout.SetFocusTimer.OnTimer;
  app().layout.SetFocusTimer.OnTimer = [&] {
    ++focused;
    if (focus) focus();
  };
  Choose("BackWriteModeSet", 1);
  // The second choice comes 200 ms after the first. A final count of 2 would mean that each choice
  // focused on its own, and 0 that the second one lost the focus altogether.
  run->clock.Advance(200);
  Choose("BackWriteModeSet", 1);  // the same steps again, the mode switch included
  EXPECT_EQ(st().mode.ModeIndex, 11);
  run->clock.Advance(2000);
  EXPECT_EQ(focused, 1);
}

TEST_F(WritingMenusTest, TestFromEitherMenuRestartsTheWordOrderSentenceAndShowsTheScoreItems) {
  // Items that belong to the test: shown after choosing it and hidden again in practice.
  const char* const scoreItems[] = {"WriteSet0",   "WriteSet6", "LookResults",     "ms7",
                                    "SetBackPass", "LookTip",   "LookBackResults", "ghd"};
  for (const char* group : {"PenStudySet", "BackTestSet"}) {
    SCOPED_TRACE(group);
    // Opened anew for each group, so the second menu does not inherit the sentence left by the
    // first.
    Open(4);
    st().reading.WriteReadCount = 1;
    Type("To");
    ASSERT_EQ(f().WriteWordText.Text(), "To");
    // Drops the calls made by opening and typing; whatever the list holds after the choice was
    // caused by the choice.
    PlayerCalls();
    // "1" marks the current sentence as passed, which lets pictures 35 and 42 show in the test.
    // The empty value further down is the opposite case.
    st().sentence.S4 = "1";
    Choose(group, 1);
    // The half-typed sentence starts over with a clean score and plays again.
    EXPECT_EQ(f().WriteWordText.Text(), "");
    EXPECT_EQ(f().SenFractionLabel.Caption(), "100");
    EXPECT_NE(PlayerCalls(), std::vector<std::string>{});
    EXPECT_EQ(st().mode.WriteTestMode, 1);
    EXPECT_EQ(CheckedOf("PenStudySet"), std::vector<int>{1});
    EXPECT_EQ(CheckedOf("BackTestSet"), std::vector<int>{1});
    for (const char* item : scoreItems) EXPECT_TRUE(m().Item(item).Visible()) << item;
    for (const char* item : {"OpenAutoCue", "CueOption", "rvt"})
      EXPECT_FALSE(m().Item(item).Visible()) << item;
    EXPECT_TRUE(Visible(27));
    EXPECT_FALSE(f().Label1[71].Visible());
    EXPECT_FALSE(f().WordCuePicture.Visible());
    EXPECT_TRUE(Visible(35));
    EXPECT_TRUE(Visible(42));
    EXPECT_EQ(f().Picture7[38].Left(), f().Picture7[5].Left());
    // The test again restarts again; a sentence not yet passed hides the tips.
    Type("To");
    st().sentence.S4 = "";
    // Entry 1 is already ticked here. Choosing it again must still restart the sentence, so the
    // click may not be skipped as a choice without change.
    Choose(group, 1);
    EXPECT_EQ(f().WriteWordText.Text(), "");
    EXPECT_FALSE(Visible(35));
    EXPECT_FALSE(Visible(42));

    // Practice keeps what was typed and restarts nothing.
    Type("To");
    // Emptied after typing, so the empty list expected below shows that practice itself played
    // nothing.
    PlayerCalls();
    Choose(group, 0);
    EXPECT_EQ(f().WriteWordText.Text(), "To");
    EXPECT_EQ(PlayerCalls(), std::vector<std::string>{});
    EXPECT_EQ(st().mode.WriteTestMode, 0);
    EXPECT_EQ(CheckedOf("PenStudySet"), std::vector<int>{0});
    EXPECT_EQ(CheckedOf("BackTestSet"), std::vector<int>{0});
    for (const char* item : scoreItems) EXPECT_FALSE(m().Item(item).Visible()) << item;
    // "CueOption" is missing from this list on purpose: it shows in practice only while the
    // automatic hints are on, and this test does not switch them on.
    for (const char* item : {"OpenAutoCue", "rvt"}) EXPECT_TRUE(m().Item(item).Visible()) << item;
    EXPECT_FALSE(Visible(27));
    EXPECT_TRUE(f().Label1[71].Visible());
    EXPECT_FALSE(Visible(35));
  }
}

// A sentence passed in free spelling's test, then practice chosen from the
// word-order dictation's menu: back in free spelling no sentence shows the
// badge, and the test from that menu shows it again for the passed one.
TEST_F(WritingMenusTest, FreeSpellingsBadgeShowsOnlyForAPassedSentenceAfterEitherMenu) {
  std::string text = TwoSentences();
  // Puts "1" into a field of the first sentence by replacing the "#" after "#中文#1#2#" with "#1",
  // giving "#中文#1#2##1#". The search includes the times 1 and 2, so the second sentence, with 3
  // and 4, stays unpassed.
  text.replace(text.find("#中文#1#2#") + std::string("#中文#1#2#").size(), 1, "#1");
  Open(11, text);
  Choose("BackTestSet", 1);
  // Checks the premise: without a badge to begin with, its absence later would prove nothing.
  ASSERT_TRUE(Visible(42)) << "the first sentence is passed";
  // The mode is left before practice is chosen, so the change is made from the other menu while
  // free spelling is not open. Returning to it must still find the new setting.
  Choose("BackWriteModeSet", 0);  // 单词顺序听写
  Choose("PenStudySet", 0);       // 练习模式
  Choose("BackWriteModeSet", 1);  // 句子自由拼写
  // The sentence number is written to the state and GoToSentence opens that sentence. Both the
  // passed and the unpassed one are visited, as the badge is decided anew for each.
  for (long s : {1, 2}) {
    st().sentence.f = s;
    app().sentence.GoToSentence();
    EXPECT_FALSE(Visible(42)) << "practice, sentence " << s;
  }
  Choose("BackWriteModeSet", 0);
  Choose("PenStudySet", 1);
  Choose("BackWriteModeSet", 1);
  for (long s : {1, 2}) {
    st().sentence.f = s;
    app().sentence.GoToSentence();
    // In the test the badge has to tell the sentences apart: shown for sentence 1 and hidden again
    // for sentence 2.
    EXPECT_EQ(Visible(42), s == 1) << "test, sentence " << s;
  }
}

TEST_F(WritingMenusTest, PracticeBringsTheAutomaticHintsBackOnlyFromTheWordOrderMenu) {
  Open(4);
  // A ratio other than 1 makes a position that was not scaled fail: -2930 must arrive as -2344.
  st().display.DpiRatio = 0.8;
  Choose("OpenAutoCue");  // on
  ASSERT_EQ(st().reading.AutoCueMode, "1");
  for (const char* group : {"PenStudySet", "BackTestSet"}) {
    SCOPED_TRACE(group);
    Choose(group, 1);
    EXPECT_EQ(st().reading.AutoCueMode, "1");  // the test leaves the hints' state alone
    EXPECT_EQ(m().Item("OpenAutoCue").Caption(), "关闭自动提示");
    // Stopped by hand, so that finding it enabled after the choice means practice started it. That
    // is expected from "PenStudySet" but not from "BackTestSet".
    app().hints.Timer20.SetEnabled(false);
    Choose(group, 0);
    EXPECT_TRUE(m().Item("CueOption").Visible());
    EXPECT_EQ(app().hints.Timer20.Enabled(), std::string(group) == "PenStudySet");
    // Parked out of the hints' way, nearer than the hints park it.
    EXPECT_DOUBLE_EQ(f().Picture7[38].Left(), -2930 * 0.8);
  }
  Choose("OpenAutoCue");  // off
  // With the hints off there is nothing to make way for, so the same practice entry puts picture
  // 38 level with picture 5 instead of parking it.
  Choose("PenStudySet", 0);
  EXPECT_FALSE(m().Item("CueOption").Visible());
  EXPECT_EQ(f().Picture7[38].Left(), f().Picture7[5].Left());
}

TEST_F(WritingMenusTest, TheAutomaticHintsSwitchedOnAndOffAgain) {
  Open(4);
  st().display.DpiRatio = 0.8;
  ASSERT_EQ(m().Item("OpenAutoCue").Caption(), "开启自动提示");
  Choose("OpenAutoCue");
  EXPECT_EQ(m().Item("OpenAutoCue").Caption(), "关闭自动提示");
  EXPECT_TRUE(m().Item("CueOption").Visible());
  EXPECT_TRUE(f().WordCuePicture.Visible());
  EXPECT_TRUE(app().hints.Timer20.Enabled());
  EXPECT_EQ(st().reading.AutoCueMode, "1");
  // Both tips are moved far to the left, to -8760 * 0.8 = -7008, while the hints show.
  for (int tip : {38, 34}) EXPECT_DOUBLE_EQ(f().Picture7[tip].Left(), -8760 * 0.8) << tip;
  // Given a value other than 0 so that the reset by switching off can be seen.
  st().word.wnp = 3;
  Choose("OpenAutoCue");
  EXPECT_EQ(m().Item("OpenAutoCue").Caption(), "开启自动提示");
  EXPECT_FALSE(m().Item("CueOption").Visible());
  EXPECT_FALSE(f().WordCuePicture.Visible());
  EXPECT_EQ(st().reading.AutoCueMode, "0");
  for (int tip : {38, 34}) EXPECT_EQ(f().Picture7[tip].Left(), f().Picture7[5].Left()) << tip;
  EXPECT_EQ(st().word.wnp, 0);
}

TEST_F(WritingMenusTest, PassMarksShowInBothMenus) {
  Open(4);
  // The rows alternate between the two menus, so each menu is seen to update the other's tick as
  // well as its own.
  const struct {
    const char* group;
    int index;
    const char* mark;
  } rows[] = {{"SetPass", 2, "80"}, {"WriteFraSet", 0, "60"}, {"SetPass", 4, "100"}};
  for (const auto& row : rows) {
    Choose(row.group, row.index);
    EXPECT_EQ(st().reading.SetFraction, row.mark);
    EXPECT_EQ(CheckedOf("SetPass"), std::vector<int>{row.index});
    EXPECT_EQ(CheckedOf("WriteFraSet"), std::vector<int>{row.index});
  }
}

TEST_F(WritingMenusTest, HintOrderTwoStacksReadingFirstInBothMenus) {
  Open(4);
  st().display.DpiRatio = 0.8;
  Choose("BackOrderNum", 1);
  EXPECT_EQ(st().reading.CueOrderMode, 2);
  EXPECT_EQ(CheckedOf("BackOrderNum"), std::vector<int>{1});
  EXPECT_EQ(CheckedOf("CueOrderNum"), std::vector<int>{1});
  // Rows 1..5 hold meaning, letters, reading, phonetics, the word.
  const double tops[] = {0, 1320, 480, 60, 900, 1745};
  for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(f().CueOrderPicture[k].Top(), tops[k] * 0.8) << k;
  // Switched back through the other menu, which must bring the meaning row to the top place at 60
  // * 0.8 = 48.
  Choose("CueOrderNum", 0);
  EXPECT_EQ(st().reading.CueOrderMode, 1);
  EXPECT_EQ(CheckedOf("BackOrderNum"), std::vector<int>{0});
  EXPECT_DOUBLE_EQ(f().CueOrderPicture[1].Top(), 60 * 0.8);
}

TEST_F(WritingMenusTest, EachAutomaticHintTickShowsItsHintAndItsUntickRestsTheRow) {
  Open(4);
  const char* const items[] = {"", "CueChinese", "CueFrist", "CueRead", "CuePron", "CueWord"};
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(items[k]);
    // The tick and the picture are cleared first, so the first click surely turns the hint on and
    // the visible picture is its doing.
    m().Item(items[k]).SetChecked(false);
    f().WordCuePicture.SetVisible(false);
    Choose(items[k]);
    EXPECT_TRUE(m().Item(items[k]).Checked());
    EXPECT_TRUE(app().hints.RowShown(k));
    EXPECT_TRUE(f().WordCuePicture.Visible());
    Choose(items[k]);
    EXPECT_FALSE(m().Item(items[k]).Checked());
    // Unticking puts the row's placeholder text back in its label.
    EXPECT_EQ(app().hints.RowLabel(k)->Caption(), writing::RowPlaceholder(k));
  }
}

TEST_F(WritingMenusTest, WithoutAWordAHintItemChangesOnlyItsTick) {
  // The lone "*" loads no sentence and so no current word; the assertion makes sure of that before
  // the items are tried.
  Open(4, "*");
  ASSERT_EQ(st().lesson.AllSenCount, 0);
  std::vector<std::string> hints;
  for (int i = 0; i <= 3; ++i) hints.push_back(f().CurrentWordTextLabel[i].Caption());
  for (const char* item :
       {"CueChinese", "CueFrist", "CurrentWordFrist", "CurrentWordChinese", "CurrentWordRead"}) {
    // The tick is compared with its value before the click, so the test does not depend on which
    // hints start out ticked.
    const bool was = m().Item(item).Checked();
    Choose(item);
    EXPECT_NE(m().Item(item).Checked(), was) << item;
  }
  // Runs through the whole group; pmk keeps the index chosen last, hence 4.
  for (int i = 0; i < 5; ++i) Choose("WordCueMenuSet", i);
  EXPECT_EQ(run->program.writingMenus.pmk, 4);
  EXPECT_FALSE(f().WordCuePicture.Visible());
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(f().CurrentWordTextLabel[i].Caption(), hints[i]) << i;
}

class FillInMenus : public WritingMenusTest {
 protected:
  // Runs after the base constructor, when the program is already up. Mode 9 is opened, and a word
  // must be current because the hint items show nothing without one.
  void SetUp() override {
    Open(9);
    ASSERT_GE(st().word.CurrentWriteIndex, 1);
    st().display.DpiRatio = 0.8;
    // The look-up's labels of the current word.
    f().WordEnglishTextLabel.SetCaption("éclair");
    f().WordChineseTextLabel.SetCaption("闪电泡芙");
    f().WordPronTextLabel.SetCaption("eɪˈkleə");
    // All switches start off, so the first click in a test turns its hint on.
    for (const char* item : {"CurrentWordChinese", "CurrentWordFrist", "CurrentWordPron",
                             "CurrentWordEnglish", "CurrentWordRead"})
      m().Item(item).SetChecked(false);
  }
  std::string Hint(int i) { return f().CurrentWordTextLabel[i].Caption(); }
};

TEST_F(FillInMenus, HintSwitchesShowTheirTextAndNarrowWhenOff) {
  // The expected texts include trailing spaces: two after the meaning and the word, three after
  // the phonetics and the first letter.
  const struct {
    const char* item;
    int hint;
    const char* shown;
  } rows[] = {{"CurrentWordChinese", 1, "闪电泡芙  "},
              {"CurrentWordEnglish", 0, "éclair  "},
              {"CurrentWordPron", 2, "eɪˈkleə   "},
              {"CurrentWordFrist", 3, "é   "}};  // the first character, not its first byte
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    Choose(row.item);
    EXPECT_TRUE(m().Item(row.item).Checked());
    EXPECT_EQ(Hint(row.hint), row.shown);
    Choose(row.item);
    EXPECT_FALSE(m().Item(row.item).Checked());
    EXPECT_EQ(Hint(row.hint), "");
    // An empty hint keeps a narrow label, 15 * 0.8 = 12 wide, and does not hold the width of the
    // text it showed.
    EXPECT_DOUBLE_EQ(f().CurrentWordTextLabel[row.hint].Width(), 15 * 0.8);
  }
}

TEST_F(FillInMenus, TheLetterHintAfterTheFirstLetterSwitchWasTurnedOff) {
  Choose("CurrentWordFrist");
  // wnp rises to 1 with the first letter and must fall back to 0 when the switch goes off;
  // otherwise the letter hint chosen next would not start from the first letter.
  EXPECT_EQ(st().word.wnp, 1);
  Choose("CurrentWordFrist");
  EXPECT_EQ(st().word.wnp, 0);
  Choose("WordCueMenuSet", 1);  // "字母 (F2)"
  EXPECT_EQ(run->program.writingMenus.pmk, 1);
  EXPECT_EQ(st().word.wnp, 1);
  // One letter and three spaces make 4. Len has to count characters here, since "é" alone is two
  // bytes and the byte count would be 5.
  EXPECT_EQ(common::Len(Hint(3)), 1u + 3u);
}

TEST_F(FillInMenus, TheReadingSwitchReadsOnlyWhenTurnedOn) {
  // The word sound starts 10 ms after the request.
  ui::Timer& wordSound = app().playback.Timer25_6;
  // Cleared before each click, so the timer's state afterwards answers whether that click asked
  // for a reading.
  wordSound.SetEnabled(false);
  Choose("CurrentWordRead");
  EXPECT_TRUE(m().Item("CurrentWordRead").Checked());
  EXPECT_TRUE(wordSound.Enabled());
  wordSound.SetEnabled(false);
  Choose("CurrentWordRead");
  EXPECT_FALSE(m().Item("CurrentWordRead").Checked());
  EXPECT_FALSE(wordSound.Enabled());  // turned off, it asks for no reading
  Choose("ReadWordSen");
  // The setting after one click is compared with that after a second, so the test holds whichever
  // way it started.
  const bool sentence = m().Item("ReadWordSen").Checked();
  Choose("ReadWordSen");
  EXPECT_NE(m().Item("ReadWordSen").Checked(), sentence);
  // "填空词类型" only explains.
  const std::size_t boxes = dialogs.shown.size();
  Choose("SetTheWord", 1);
  ASSERT_EQ(dialogs.shown.size(), boxes + 1);
  EXPECT_EQ(dialogs.shown.back().title, "说明");
}

TEST_F(WritingMenusTest, TheScoringNotePausesThePlayingSentenceFirst) {
  Open(4);
  st().reading.WriteReadCount = 1;
  for (const char* item : {"LookTip", "WriteSet6"}) {
    SCOPED_TRACE(item);
    app().playback.SenPlaySound();
    // Playing starts a moment after the request, so the clock moves on 20 ms; the assertion then
    // confirms that there is a playing sentence to pause.
    run->clock.Advance(20);
    ASSERT_EQ(run->lessonPlayer.State(), platform::PlayState::Playing);
    Choose(item);
    ASSERT_FALSE(dialogs.statesAtBox.empty());
    // Looks at the state noted when the box opened. Checking the player after Choose returns could
    // not show that the pause came first.
    EXPECT_NE(dialogs.statesAtBox.back(), platform::PlayState::Playing);
    EXPECT_EQ(dialogs.shown.back().title, "评分标准");
    EXPECT_EQ(dialogs.shown.back().text, kScoringRules);
    EXPECT_EQ(dialogs.shown.back().icon, platform::MsgIcon::kInformation);
    run->clock.Advance(3000);
    EXPECT_NE(run->lessonPlayer.State(), platform::PlayState::Playing);  // not resumed
  }
}

TEST_F(WritingMenusTest, ReadingAfterSpellingMovesTheTips) {
  Open(4);
  st().display.DpiRatio = 0.8;
  m().Item("WriteReadWord").SetChecked(false);
  // 100 is neither of the positions the menu sets, so it shows whether a click moved the tip:
  // ticking takes it to -380 * 0.8 = -304, unticking leaves it at 100.
  f().Picture7[38].SetTop(100);
  Choose("WriteReadWord");
  EXPECT_DOUBLE_EQ(f().Picture7[38].Top(), -380 * 0.8);
  f().Picture7[38].SetTop(100);
  Choose("WriteReadWord");  // off: the tip stays
  EXPECT_FALSE(m().Item("WriteReadWord").Checked());
  EXPECT_DOUBLE_EQ(f().Picture7[38].Top(), 100);
  m().Item("BackReadWord").SetChecked(false);
  Choose("BackReadWord");
  // Picture 6 is moved by both clicks, unlike picture 38: to -246.4 when ticked and to 428 when
  // unticked.
  EXPECT_DOUBLE_EQ(f().Picture7[6].Top(), -308 * 0.8);
  Choose("BackReadWord");
  EXPECT_DOUBLE_EQ(f().Picture7[6].Top(), 535 * 0.8);
}

// The never-shown "选择拼写方式" items swap the two panels without the mode
// switch.
TEST_F(WritingMenusTest, TheHiddenSpellingItemsSwapThePanels) {
  Open(4);
  // Shown by hand so that the hiding expected below is visibly caused by the choice.
  f().WordCuePicture.SetVisible(true);
  Choose("WordMode1");
  EXPECT_EQ(st().mode.ModeIndex, 7);
  EXPECT_EQ(st().mode.WriteMode, 1);
  EXPECT_TRUE(f().WriteModePicture.Visible());
  EXPECT_FALSE(f().WriteWordModePicture.Visible());
  EXPECT_TRUE(f().TabImage[7].Visible());
  EXPECT_FALSE(f().TabImage[4].Visible());
  EXPECT_TRUE(m().Item("WordMode1").Checked() && m().Item("PenMode1").Checked());
  EXPECT_FALSE(m().Item("WordMode2").Checked() || m().Item("PenMode2").Checked());
  EXPECT_FALSE(f().WordCuePicture.Visible());
  // The way back goes through the other menu's item, so both menus are covered and both pairs of
  // ticks must follow.
  Choose("PenMode2");
  EXPECT_EQ(st().mode.ModeIndex, 4);
  EXPECT_EQ(st().mode.WriteMode, 2);
  EXPECT_TRUE(f().WriteWordModePicture.Visible());
  EXPECT_FALSE(f().WriteModePicture.Visible());
  EXPECT_TRUE(f().TabImage[4].Visible());
  EXPECT_TRUE(m().Item("WordMode2").Checked() && m().Item("PenMode2").Checked());
}

// ---- Over a restart ----------------------------------------------------------

// A copy of the bundled program folder without its settings file and
// dictionary: the menus' choices survive the exit and the next start.
class WritingMenusRestart : public ::testing::Test {
 protected:
  WritingMenusRestart() {
    // If the program folder holds none of these directories nothing is copied, and the tests then
    // skip themselves through Bundled.
    const fs::path bundled = ES_PROGRAM_DIR;
    for (const char* dir : {"Book", "SETTING", "Bitmap"})
      if (fs::exists(bundled / dir))
        fs::copy(bundled / dir, tmp.path() / dir, fs::copy_options::recursive);
    // Without the settings file the first start uses the defaults. fs::remove just returns false
    // when the file is not there.
    fs::remove(tmp.path() / "SETTING" / "SetFile.dat");
    fs::remove(tmp.path() / "SETTING" / "lib.dll");
  }
  bool Bundled() const { return fs::exists(tmp.path() / "Book"); }
  // Each start builds a whole new program on the same folder, so a choice can reach the next run
  // only through the files. The 2000 ms let the start-up timers finish.
  std::unique_ptr<program::Headless> StartRun() {
    auto run = std::make_unique<program::Headless>(tmp.path());
    run->program.Start();
    run->clock.Advance(2000);
    return run;
  }
  static void Exit(program::Headless& run) {
    run.program.start.ExitCommand_Click();
    ASSERT_TRUE(run.desktop.Ended());
  }
  // Item k (1-based) of the saved settings line set to `value`.
  void SetSaved(const std::vector<std::pair<int, std::string>>& items) {
    const fs::path file = tmp.path() / "SETTING" / "SetFile.dat";
    std::string line;
    ASSERT_TRUE(common::LoadTextDocument(file, line));
    std::vector<std::string> values;
    std::size_t begin = 0;
    for (std::size_t end; (end = line.find('/', begin)) != std::string::npos; begin = end + 1)
      values.push_back(line.substr(begin, end - begin));
    for (const auto& [k, value] : items) values.at(static_cast<std::size_t>(k - 1)) = value;
    std::string joined;
    for (const std::string& v : values) joined += v + "/";
    ASSERT_TRUE(common::SaveTextDocument(file, joined));
  }

  test_support::TempFolder tmp;
};

// The state the menus of this area keep: the variables behind settings
// items 3, 9, 33, 42, 56 and 62, and the tips the start-up places.
struct Kept {
  int mode, writeMode, test;
  std::string mark, autoCue;
  long order;
  double readTip, backTip;
  // Compares each member exactly, the two positions included, so the restarted program must place
  // the tips at the very same values.
  bool operator==(const Kept&) const = default;
};
// The part of a menu dump that shows the menus of the writing exercises
// (each top-level menu starts a line without indent).
std::string WritingMenusOf(const std::string& dump) {
  // The space after each name makes the match end there, so a longer menu name with the same
  // beginning is not taken.
  static const char* const kMenus[] = {"WordCueMenu ", "StudyMode ",  "BackSet ",
                                       "WriteSet ",    "PenModeSet ", "CurrentWordModeSet "};
  std::string out;
  bool keep = false;
  std::size_t begin = 0;
  for (std::size_t end; (end = dump.find('\n', begin)) != std::string::npos; begin = end + 1) {
    const std::string line = dump.substr(begin, end - begin);
    // A line without indent opens a new top-level menu and decides anew whether to keep; the
    // indented lines below it follow that decision.
    if (!line.empty() && line[0] != ' ') {
      keep = false;
      for (const char* name : kMenus) keep = keep || line.rfind(name, 0) == 0;
    }
    if (keep) out += line + "\n";
  }
  return out;
}

// The lines of one menu dump that differ from another's, "" when none.
std::string DumpDifference(const std::string& now, const std::string& before) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
      out.push_back(text.substr(begin, end - begin));
    return out;
  };
  const std::vector<std::string> a = lines(now), b = lines(before);
  std::string diff;
  // Lines are paired by position and the shorter dump is filled up with "", so one inserted line
  // makes the lines after it count as different too.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
    if (x != y) diff += "now: " + x + " | before: " + y + "\n";
  }
  return diff;
}

Kept KeptOf(program::Headless& run) {
  const app::State& s = run.program.app.state;
  app::MainForm& f = run.program.form1;
  // The values are assigned by position and must stay in the order of Kept's members.
  return {s.mode.ModeIndex,      s.mode.WriteMode,      s.mode.WriteTestMode,
          s.reading.SetFraction, s.reading.AutoCueMode, s.reading.CueOrderMode,
          f.Picture7[38].Top(),  f.Picture7[6].Top()};
}

TEST_F(WritingMenusRestart, ChoicesComeBackAfterTheNextStart) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  using Clicks = std::vector<std::pair<const char*, int>>;
  // Items 29-32, 51-55, 57, 65, 66 and 78 are the ticks.
  const Clicks ticks = {
      {"CurrentWordChinese", -1}, {"CurrentWordPron", -1}, {"CurrentWordRead", -1},
      {"CueChinese", -1},         {"CueRead", -1},         {"CueWord", -1},
      {"CurrentWordFrist", -1},   {"WriteReadWord", -1},   {"BackReadWord", -1},
      {"ReadWordSen", -1}};
  const struct {
    const char* name;
    Clicks clicks;
  } rows[] = {
      {"free spelling, test, 80, reading first",
       {{"BackWriteModeSet", 1}, {"PenStudySet", 1}, {"SetPass", 2}, {"BackOrderNum", 1}}},
      {"word order, practice with hints, 100",
       {{"LookWriteModeSet", 0}, {"OpenAutoCue", -1}, {"WriteFraSet", 4}, {"CueOrderNum", 0}}},
      {"whole sentence, test from free spelling's menu",
       {{"PenWriteModeSet", 2}, {"BackTestSet", 1}, {"SetPass", 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from the defaults again; with the settings of the row before, the same tick
    // clicks would turn those items off instead of on or the reverse.
    fs::remove(tmp.path() / "SETTING" / "SetFile.dat");
    std::string menus;
    Kept before{};
    {
      auto run = StartRun();
      menus::Form2& m = run->program.app.form2();
      for (const auto& [item, index] : row.clicks) m.Item(item, index).RaiseClick();
      for (const auto& [item, index] : ticks) m.Item(item, index).RaiseClick();
      run->clock.Advance(1000);
      // Dump and state are taken before the exit, after the clock has let delayed changes settle,
      // so they show what the user last saw.
      menus = WritingMenusOf(m.Dump());
      before = KeptOf(*run);
      Exit(*run);
    }
    auto run = StartRun();
    EXPECT_EQ(KeptOf(*run), before);
    // The saved variant's panel and tab show, and only they.
    const int mode = run->program.app.state.mode.ModeIndex;
    const struct {
      int mode;
      const char* panel;
    } panels[] = {{4, "WriteWordModePicture"}, {11, "BackModePicture"}, {7, "WriteModePicture"}};
    for (const auto& p : panels) {
      EXPECT_EQ(run->program.form1.Find(p.panel)->Visible(), p.mode == mode) << p.panel;
      EXPECT_EQ(run->program.form1.TabImage[p.mode].Visible(), p.mode == mode) << p.mode;
    }
    EXPECT_EQ(DumpDifference(WritingMenusOf(run->program.app.form2().Dump()), menus), "");
    // The rows stand in the order chosen.
    const long order = run->program.app.state.reading.CueOrderMode;
    // The top place belongs to reading, row 3, in order 2 and to meaning, row 1, otherwise.
    const double first = run->program.form1.CueOrderPicture[order == 2 ? 3 : 1].Top();
    // The ratio is read from the program because these runs do not force one as the tests above
    // do.
    EXPECT_DOUBLE_EQ(first, 60 * run->program.app.state.display.DpiRatio);
  }
}

TEST_F(WritingMenusRestart, DamagedValuesGiveConsistentMenus) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  {
    // A first run and exit write a complete settings line for SetSaved to change; the second round
    // changes the line saved by the round before.
    auto run = StartRun();
    Exit(*run);
  }
  auto checked = [](menus::Form2& m, const char* group) {
    std::vector<int> on;
    for (ui::MenuItem* item : m.Group(group))
      if (item->Checked()) on.push_back(item->Index());
    return on;
  };
  // The valid orders are 1 and 2, so 0 and 3 are the nearest values outside on either side.
  for (const char* order : {"0", "3"}) {
    SCOPED_TRACE(order);
    SetSaved({{3, "4"}, {42, "7"}, {9, "65"}, {62, order}, {33, "x"}});
    auto run = StartRun();
    app::State& s = run->program.app.state;
    menus::Form2& m = run->program.app.form2();
    EXPECT_EQ(s.mode.WriteTestMode, 1);  // any number but 0 is the test
    EXPECT_EQ(checked(m, "PenStudySet"), std::vector<int>{1});
    EXPECT_EQ(checked(m, "BackTestSet"), std::vector<int>{1});
    EXPECT_TRUE(m.Item("LookTip").Visible());
    // A mark that is no entry ticks none, in both menus alike.
    EXPECT_EQ(checked(m, "SetPass"), checked(m, "WriteFraSet"));
    // The rows stay meaning first, and both menus say so.
    EXPECT_EQ(checked(m, "CueOrderNum"), std::vector<int>{0});
    EXPECT_EQ(checked(m, "BackOrderNum"), std::vector<int>{0});
    // A variant that is no number keeps the word-order dictation.
    EXPECT_EQ(s.mode.WriteMode, 2);
    EXPECT_EQ(s.mode.ModeIndex, 4);
    for (const char* g : {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"})
      EXPECT_EQ(checked(m, g), std::vector<int>{0}) << g;
    Exit(*run);
  }
}

}  // namespace
}  // namespace menus
