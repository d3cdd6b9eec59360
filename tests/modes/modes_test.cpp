// The mode switch: the one visible panel and the corrections of ModeIndex,
// the tab click's order, the tab row, the dictation slot and the writing
// buttons.

#include <climits>
#include <tuple>
#include <utility>

#include "fixture.h"

namespace modes_test {
namespace {

using ::testing::ElementsAre;

TEST(ModeSelect, EachModeShowsItsOwnPanelAloneAndCorrectsTheIndex) {
  struct Case {
    const char* course;
    int mode, write_mode;
    int want_mode;
    const char* panel;
  } cases[] = {
      {kPlainCourse, 1, 2, 1, "AllWordModePicture"},
      {kPlainCourse, 2, 2, 2, "SenModePicture"},
      {kPlainCourse, 3, 2, 3, "TextModePicture"},
      {kPlainCourse, 4, 2, 4, "WriteWordModePicture"},
      {kVideoCourse, 5, 2, 5, "VideoModePicture"},
      {kPlainCourse, 5, 2, 1, "AllWordModePicture"},  // no video: the full text
      {kPlainCourse, 6, 2, 6, "VoiceModePicture"},
      {kPlainCourse, 7, 1, 7, "WriteModePicture"},
      {kPlainCourse, 8, 2, 8, "ClickWordModePicture"},
      {kPlainCourse, 9, 2, 9, "CurrentWordModePicture"},
      {kPlainCourse, 10, 2, 10, "OrderModePicture"},
      {kPlainCourse, 11, 5, 11, "BackModePicture"},
      {kPlainCourse, 13, 2, 13, "ImageModePicture"},
      {kNotebook, 13, 2, 1, "AllWordModePicture"},  // the notebook has no page
      // The dictation slot opens the variant of WriteMode.
      {kPlainCourse, 4, 1, 7, "WriteModePicture"},
      {kPlainCourse, 7, 5, 11, "BackModePicture"},
      {kPlainCourse, 11, 2, 4, "WriteWordModePicture"},
      {kPlainCourse, 4, 3, 4, "WriteWordModePicture"},  // an unknown variant corrects nothing
      // A damaged settings file.
      {kPlainCourse, 0, 2, 1, "AllWordModePicture"},
      {kPlainCourse, 14, 2, 1, "AllWordModePicture"},
      {kPlainCourse, -1, 2, 1, "AllWordModePicture"},
      {kPlainCourse, INT_MAX, 2, 1, "AllWordModePicture"},
  };
  for (const Case& c : cases) {
    Window w;
    w.app.state.lesson.CurrentBook = c.course;
    w.app.state.mode.ModeIndex = c.mode;
    w.app.state.mode.WriteMode = c.write_mode;
    w.app.modes.ModeSelect();
    SCOPED_TRACE(std::string(c.course) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(w.app.state.mode.ModeIndex, c.want_mode);
    EXPECT_THAT(w.Shown(), ElementsAre(c.panel));
    // The video tab shows for a video course only.
    EXPECT_EQ(w.form.TabImage[5].Visible(), std::string(c.course) == kVideoCourse);
    EXPECT_EQ(w.form.Label1[44].Visible(), std::string(c.course) == kVideoCourse);
    EXPECT_EQ(w.form.Label1[44].Caption(), "视频播放");
  }
}

TEST(ModeSelect, VideoFallBackMovesTheMarkerToTheFullTextTab) {
  Window w;
  w.form.IconImage[16].SetLeft(0);
  w.app.state.mode.ModeIndex = 5;
  w.app.modes.ModeSelect();
  EXPECT_EQ(w.app.state.mode.ModeIndex, 1);
  EXPECT_DOUBLE_EQ(w.form.IconImage[16].Left(), w.form.TabImage[1].Left());
  // Other corrections leave the marker alone.
  w.form.IconImage[16].SetLeft(0);
  w.app.state.lesson.CurrentBook = kNotebook;
  w.app.state.mode.ModeIndex = 13;
  w.app.modes.ModeSelect();
  EXPECT_DOUBLE_EQ(w.form.IconImage[16].Left(), 0);
}

TEST(ModeSelect, TheFullTextsFirstUseTipsGoWithAModeChange) {
  // The tips a click shows in the full text stayed on its panel through a
  // visit to another view and were there again, beside an old word, when
  // the full text came back.
  for (int mode : {3, 1}) {
    Window w;
    w.app.state.mode.ModeIndex = 1;
    w.app.modes.ModeSelect();
    w.form.Picture7[41].SetVisible(true);
    w.form.Picture7[30].SetVisible(true);
    w.app.state.mode.ModeIndex = mode;
    w.app.modes.ModeSelect();
    SCOPED_TRACE(mode);
    EXPECT_FALSE(w.form.Picture7[41].Visible());
    EXPECT_FALSE(w.form.Picture7[30].Visible());
  }
}

TEST(ModeSelect, MiniBarLeavesThePanelsAndStopsOnlyThePauseTimers) {
  Window w;
  w.app.state.mode.ModeIndex = 2;
  w.app.modes.ModeSelect();
  w.app.state.sentence.CurrentReadCount = 3;
  w.app.playback.Timer3.SetEnabled(true);
  w.app.playback.ReadTimer.SetEnabled(true);
  w.app.state.mode.ModeIndex = 12;
  w.app.modes.ModeSelect();
  EXPECT_EQ(w.app.state.mode.ModeIndex, 12);
  EXPECT_THAT(w.Shown(), ElementsAre("SenModePicture"));
  EXPECT_FALSE(w.app.playback.Timer3.Enabled());
  EXPECT_TRUE(w.app.playback.ReadTimer.Enabled());
  EXPECT_EQ(w.app.state.sentence.CurrentReadCount, 3);
}

TEST(ModeSelect, ExtraSetUpRunsBeforeOrAfterThePanelsAndTheCommonStepsFollow) {
  Window w;
  w.app.state.mode.ModeIndex = 9;
  w.app.modes.ModeSelect();
  EXPECT_THAT(w.log,
              ElementsAre("modes.SetCurrentNext", "modes.HideWordPicture", "modes.ResetHintPanel",
                          "modes.LayoutSpellSentence", "modes.HideWordTip"));
  // Mode 4 starts the automatic hints unless the completion prompt shows
  // or a word-step key is held.
  for (int held = 0; held < 3; ++held) {
    Window v;
    v.form.Picture7.LoadOnce(5).SetVisible(held == 1);
    v.app.state.keys.WordStepHeld = held == 2;
    v.app.state.mode.ModeIndex = 4;
    v.app.modes.ModeSelect();
    EXPECT_EQ(!v.log.empty() && v.log.front() == "modes.StartAutoHints", held == 0) << held;
  }
}

// The full text shows its Chinese switch and lesson buttons, the recall
// view its reset button instead, whatever the views showed before.
TEST(ModeSelect, TheFullTextAndTheRecallViewShowTheirOwnButtons) {
  Window w;
  auto& f = w.form;
  const std::vector<ui::Control*> full_text = {&f.AllChineseCheckImage, &f.AllChineseCheckLabel,
                                               &f.Command12[24], &f.Command12[25]};
  for (int mode : {1, 3, 1}) {
    for (ui::Control* c : full_text) c->SetVisible(mode == 3);
    f.ResetCommand.SetVisible(mode == 1);
    w.app.state.mode.ModeIndex = mode;
    w.app.modes.ModeSelect();
    for (ui::Control* c : full_text) EXPECT_EQ(c->Visible(), mode == 1) << mode << c->Name();
    EXPECT_EQ(f.ResetCommand.Visible(), mode == 3) << mode;
  }
}

TEST(ModeSelect, ScoredTestShowsTheProgressPanelAndTheBadgesBySentenceResult) {
  struct Case {
    int mode, test;
    bool back_test;
    const char* s4;
    bool progress, badges;
  } cases[] = {
      {4, 1, false, "1", true, true},  {4, 1, false, "0", true, false},
      {11, 0, true, "1", true, true},  {11, 0, false, "1", false, true},  // badges kept
      {4, 0, false, "1", false, true},                                    // practice: kept
  };
  for (const Case& c : cases) {
    Window w;
    for (int i : {27, 35, 42}) w.form.Picture7.LoadOnce(i).SetVisible(i != 27);
    w.app.state.mode.WriteMode = c.mode == 4 ? 2 : 5;
    w.app.state.mode.WriteTestMode = c.test;
    w.app.form2().Item("BackTestSet", 1).SetChecked(c.back_test);
    w.app.state.sentence.S4 = c.s4;
    w.app.state.mode.ModeIndex = c.mode;
    w.app.modes.ModeSelect();
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(w.form.Picture7[27].Visible(), c.progress);
    EXPECT_EQ(w.form.Picture7[35].Visible(), c.badges);
    EXPECT_EQ(w.form.Picture7[42].Visible(), c.badges);
  }
}

TEST(TabClick, StopsPlaybackStartsTheCountAgainAndEntersTheMode) {
  Window w;
  w.Hold({"^I$i$$$$$^ ^like$like$$$$$^#中文#1#2#"});
  auto& st = w.app.state;
  st.sentence.CurrentReadCount = 2;
  w.app.playback.Timer5.SetEnabled(true);
  w.app.playback.ReadTimer.SetEnabled(true);
  st.word.DictationWordIndex = 3;
  st.mode.WriteMode = 2;
  w.form.TabImage[4].Click();
  EXPECT_EQ(st.mode.ModeIndex, 4);
  EXPECT_EQ(st.sentence.CurrentReadCount, 0);
  EXPECT_FALSE(w.app.playback.Timer5.Enabled());
  EXPECT_FALSE(w.app.playback.ReadTimer.Enabled());
  EXPECT_TRUE(st.speech.NoteReadSen);
  EXPECT_DOUBLE_EQ(w.form.IconImage[16].Left(), w.form.TabImage[4].Left());
  // The hint word is the word being typed: item 3 of the record.
  EXPECT_EQ(st.word.HintWordIndex, 3);
  EXPECT_EQ(st.word.CurrentWord, "like");
  EXPECT_EQ(w.log.back(), "modes.SetCueStart");
  EXPECT_TRUE(w.form.WriteWordText.HasFocus());

  // No word to type: nothing is copied into the current word.
  st.word.DictationWordIndex = 0;
  st.word.CurrentWord = "kept";
  w.form.TabImage[4].Click();
  EXPECT_EQ(st.word.CurrentWord, "kept");
  EXPECT_EQ(st.word.RecordHeadword, "");

  // Tab 9 reads no sentence after the word and enters word fill-in; tab 6
  // enters word browsing.
  w.log.clear();
  w.form.TabImage[9].Click();
  EXPECT_FALSE(st.speech.NoteReadSen);
  EXPECT_EQ(w.log.back(), "modes.IntoWordMode");
  w.form.TabImage[6].Click();
  EXPECT_EQ(w.log.back(), "modes.IntoRecord");
  EXPECT_TRUE(w.form.Text1[3].HasFocus());
}

TEST(TabClick, ReadingViewsGiveTheFocusToTheirKeySinks) {
  Window w;
  for (auto [tab, sink] :
       {std::pair{1, &w.form.Combo2}, {3, &w.form.Combo1}, {13, &w.form.Combo3}}) {
    w.form.TabImage[tab].Click();
    EXPECT_TRUE(sink->HasFocus()) << tab;
  }
  // Sentence study has no input: the focus stays.
  w.form.TabImage[2].Click();
  EXPECT_TRUE(w.form.Combo3.HasFocus());
}

TEST(TabClick, LeavingTheVideoModeLaysTheWindowOutOnce) {
  Window w;
  int layouts = 0;
  w.app.layout.calls.WrapSentenceWords = [&] { ++layouts; };
  w.app.state.lesson.CurrentBook = kVideoCourse;
  w.app.layout.VideoLayoutMode = 5;
  w.form.TabImage[1].Click();
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(w.app.layout.VideoLayoutMode, 0);
  w.form.TabImage[2].Click();
  EXPECT_EQ(layouts, 1);
}

TEST(TabClick, NotePlaceholderFollowsTheNoteAndTheChineseSwitch) {
  Window w;
  for (auto [note, check, shown] :
       {std::tuple{"", 1L, true}, {"a note", 1L, false}, {"", 0L, false}}) {
    w.form.SenNoteText.SetText(note);
    w.app.state.reading.SenChineseCheck = check;
    w.form.TabImage[2].Click();
    EXPECT_EQ(w.form.NoneNotePicture.Visible(), shown) << note << check;
  }
}

TEST(PlaceModeTabs, TheRowForOtherCoursesAndForTheNotebook) {
  Window w(0.8);
  auto& f = w.form;
  w.app.state.mode.ModeIndex = 1;
  w.app.modes.PlaceModeTabs();
  const int order[] = {13, 1, 3, 2, 10, 8, 6, 9, 11};
  const double lefts[] = {270, 1395, 2550, 3675, 4830, 5955, 7095, 8205, 9315};
  for (int i = 0; i < 9; ++i)
    EXPECT_DOUBLE_EQ(f.TabImage[order[i]].Left(), lefts[i] * 0.8) << order[i];
  for (int tab : {7, 4}) EXPECT_DOUBLE_EQ(f.TabImage[tab].Left(), 9315 * 0.8);
  EXPECT_DOUBLE_EQ(f.TabImage[5].Left(), 10410 * 0.8);
  EXPECT_DOUBLE_EQ(f.Label1[44].Left(), 10575 * 0.8);
  EXPECT_DOUBLE_EQ(f.TabImage[1].Top(), 345 * 0.8);
  EXPECT_DOUBLE_EQ(f.TabImage[1].Width(), 1005 * 0.8);
  EXPECT_DOUBLE_EQ(f.TabImage[1].Height(), 1095 * 0.8);
  EXPECT_DOUBLE_EQ(f.Label1[17].Top(), 645 * 0.8);
  EXPECT_DOUBLE_EQ(f.Label1[254].Top(), 630 * 0.8);
  EXPECT_DOUBLE_EQ(f.Label1[17].Width(), 720 * 0.8);
  EXPECT_DOUBLE_EQ(f.IconImage[16].Left(), 1395 * 0.8);
  EXPECT_TRUE(f.TabImage[13].Visible());

  // The notebook: no page tab, the others one slot left; a saved mode 13
  // marks the place where tab 1 now stands.
  w.app.state.lesson.CurrentBook = kNotebook;
  w.app.state.mode.ModeIndex = 13;
  w.app.modes.PlaceModeTabs();
  EXPECT_FALSE(f.TabImage[13].Visible());
  EXPECT_FALSE(f.Label1[254].Visible());
  for (int i = 1; i < 9; ++i)
    EXPECT_DOUBLE_EQ(f.TabImage[order[i]].Left(), lefts[i - 1] * 0.8) << order[i];
  EXPECT_DOUBLE_EQ(f.Label1[15].Left(), 8400 * 0.8);
  EXPECT_DOUBLE_EQ(f.TabImage[5].Left(), 10410 * 0.8);
  EXPECT_DOUBLE_EQ(f.IconImage[16].Left(), 270 * 0.8);
  w.app.modes.ModeSelect();
  EXPECT_EQ(w.app.state.mode.ModeIndex, 1);
  EXPECT_DOUBLE_EQ(f.IconImage[16].Left(), f.TabImage[1].Left());
}

TEST(SetWriteTab, HidesTheOtherVariantsTabsAndTicksTheVariantMenus) {
  struct Case {
    int mode, write_mode, want;
    int kept;
    int item;
  } cases[] = {{4, 1, 7, 7, 2}, {11, 2, 4, 4, 0}, {7, 5, 11, 11, 1}};
  for (const Case& c : cases) {
    Window w;
    w.app.state.mode.ModeIndex = c.mode;
    w.app.state.mode.WriteMode = c.write_mode;
    // The panel of the variant shown before (as the first mode switch of
    // the start-up leaves it) gives way to the restored variant's.
    ui::PictureBox* panels[] = {nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                &w.form.WriteWordModePicture,
                                nullptr,
                                nullptr,
                                &w.form.WriteModePicture,
                                nullptr,
                                nullptr,
                                nullptr,
                                &w.form.BackModePicture};
    panels[c.mode]->SetVisible(true);
    // The lesson load ticked another variant before the stored one was read.
    auto& m = w.app.form2();
    for (const char* menu :
         {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet", "WriteModeSet"})
      for (ui::MenuItem* item : m.Group(menu)) item->SetChecked(true);
    w.app.modes.SetWriteTab();
    EXPECT_EQ(w.app.state.mode.ModeIndex, c.want);
    for (int m : {4, 7, 11}) EXPECT_EQ(panels[m]->Visible(), m == c.want) << m;
    for (int tab : {4, 7, 11}) EXPECT_EQ(w.form.TabImage[tab].Visible(), tab == c.kept) << tab;
    for (const char* menu : {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"})
      for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Item(menu, i).Checked(), i == c.item) << menu << i;
    // The never-shown mirrors: "单词拼写" only for the word-order dictation,
    // and the "学习模式" item of the variant (0 mode 4, 1 mode 7, 2 mode 11).
    const bool words = c.want == 4;
    EXPECT_EQ(m.Item("WordMode2").Checked(), words);
    EXPECT_EQ(m.Item("PenMode2").Checked(), words);
    EXPECT_EQ(m.Item("WordMode1").Checked(), !words);
    EXPECT_EQ(m.Item("PenMode1").Checked(), !words);
    const int study = c.want == 4 ? 0 : c.want == 7 ? 1 : 2;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Item("WriteModeSet", i).Checked(), i == study) << i;
  }
  // Outside the dictation nothing changes.
  Window w;
  w.app.state.mode.ModeIndex = 1;
  w.app.state.mode.WriteMode = 5;
  w.app.modes.SetWriteTab();
  EXPECT_EQ(w.app.state.mode.ModeIndex, 1);
  for (int tab : {4, 7, 11}) EXPECT_TRUE(w.form.TabImage[tab].Visible()) << tab;
}

TEST(SetModeCommand, PracticeAndTestRowsAtA120DpiScreenStayTheSameOverLayouts) {
  const double r = 0.8;
  Window w(r);
  auto& f = w.form;
  auto left = [&](int i) { return f.WriteCommand[i].Left(); };
  auto back = [&](int i) { return f.BackModeCommand[i].Left(); };
  // The screen scaling gave the free-spelling row its places and widths.
  f.BackModeCommand[3].SetLeft(2445 * r);
  for (int i : {3, 4, 5, 7}) f.BackModeCommand[i].SetWidth(1170 * r);
  f.WriteCommand.LoadOnce(5);
  f.WriteCommand[5].SetEnabled(true);
  w.app.modes.SetModeCommand();
  EXPECT_DOUBLE_EQ(left(1), 15);
  EXPECT_DOUBLE_EQ(left(9), 15);
  EXPECT_DOUBLE_EQ(left(7), 6000 * r);
  EXPECT_DOUBLE_EQ(left(8), 7185 * r);
  EXPECT_DOUBLE_EQ(f.WriteCommand[3].Width(), 1170 * r);
  EXPECT_FALSE(f.WriteCommand[4].Visible());
  f.WriteCommand[5].SetEnabled(false);
  w.app.modes.SetModeCommand();
  EXPECT_TRUE(f.WriteCommand[4].Visible());
  EXPECT_DOUBLE_EQ(left(4), left(5));
  const double p3 = 2445 * r, g = 15 * r;
  const double p7 = p3 + 1170 * r + g, p4 = p7 + 1170 * r + g, p5 = p4 + 1170 * r + g;
  EXPECT_DOUBLE_EQ(back(7), p7);
  EXPECT_DOUBLE_EQ(back(4), p4);
  EXPECT_DOUBLE_EQ(back(5), p5);

  w.app.state.mode.WriteTestMode = 1;
  for (int layout = 0; layout < 3; ++layout) {
    w.app.modes.SetModeCommand();
    EXPECT_DOUBLE_EQ(left(7), 3630 * r);
    EXPECT_DOUBLE_EQ(left(8), 4815 * r);
    EXPECT_TRUE(f.WriteCommand[4].Visible());
    EXPECT_DOUBLE_EQ(back(3), p3);
    EXPECT_DOUBLE_EQ(back(4), p7);
    EXPECT_DOUBLE_EQ(back(5), p4);
  }
}

TEST(ReadWordRecord, FindsTheHeadwordOfAnItemAndNothingOutsideTheRecord) {
  Window w;
  w.Hold({"^Books$book$$$$$^ ^,^#中文#1#2#"});
  auto& word = w.app.state.word;
  for (auto [pos, found, headword] : {std::tuple{1L, true, "book"},
                                      {3L, true, ""},
                                      {0L, false, ""},
                                      {4L, false, ""},
                                      {-5L, false, ""},
                                      {LONG_MAX, false, ""}}) {
    word.SenWordPos = pos;
    EXPECT_EQ(w.app.lesson.ReadWordRecord(), found) << pos;
    EXPECT_EQ(word.RecordHeadword, headword) << pos;
  }
  // An empty lesson has no record.
  w.app.state.sentence.f = 0;
  word.SenWordPos = 1;
  EXPECT_FALSE(w.app.lesson.ReadWordRecord());
}

}  // namespace
}  // namespace modes_test
