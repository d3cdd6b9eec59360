// The mode panels' settings icons: each opens its own panel's menu, and the
// full text's icon first labels the key-sentence command for the current
// sentence, as the full text's right press does. The colour menus: themes,
// custom and cover colours, the key-sentence and word-mark colours.

#include "menus/settings_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "help/windows.h"
#include "menus/colours.h"
#include "menus/form2.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Base of every fixture below: a headless program already showing lesson 1 of the book "icons", so
// the colour and show/hide tests start from loaded sentences as well.
struct SettingsIcons : ::testing::Test {
  // The lesson's record file and its sound file go to disk before the program is built on the
  // folder, and the lesson is loaded last, since loading needs both.
  SettingsIcons() {
    // Two sentences; the second is a key sentence (its record ends "@#").
    fs::create_directories(tmp.path() / "Book" / "icons");
    common::SaveTextDocument(tmp.path() / "Book" / "icons" / "1.dat",
                             "*^one$one$$$$$^#一#0#1#############*"
                             "^two$two$$$$$^#二#1#2#############@#*");
    fs::create_directories(tmp.path() / "Sound" / "icons");
    common::SaveTextDocument(tmp.path() / "Sound" / "icons" / "1.mp3", "x");
    run = std::make_unique<program::Headless>(tmp.path());
    // Book and index together name the file written above, Book/icons/1.dat. LoadData() takes no
    // arguments, so both must be set before it runs.
    app().state.lesson.CurrentBook = "icons";
    app().state.lesson.LessonIndex = 1;
    app().lesson.LoadData();
    // Whatever dialogs start-up and loading raised are dropped, so a test that counts dialogs sees
    // only its own.
    run->dialogs.shown.clear();
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  // The menu the last pop-up showed.
  std::string Shown() {
    // An empty name stands for "nothing popped up yet"; back() must not be called on an empty
    // list.
    return run->host.popups.empty() ? std::string() : run->host.popups.back().menu->Name();
  }
  // Declared before `run` so that it is destroyed after it: the program goes away while its folder
  // still exists.
  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> run;
};

TEST_F(SettingsIcons, EachIconOpensItsPanelsMenu) {
  // Runs parallel to `panels`: entry i of each belongs to Image10[i]. Index 4 is the full text's
  // icon, which the later tests use by number.
  const char* menus[] = {"OrderSet",     "ClickSet",   "SenModeSet", "WriteSet",
                         "AllModeSet",   "PenModeSet", "BackSet",    "CurrentWordModeSet",
                         "VideoModeSet", "RecordSet"};
  const ui::Control* panels[] = {&f().OrderModePicture,   &f().ClickWordModePicture,
                                 &f().SenModePicture,     &f().WriteWordModePicture,
                                 &f().AllWordModePicture, &f().WriteModePicture,
                                 &f().BackModePicture,    &f().CurrentWordModePicture,
                                 &f().VideoModePicture,   &f().VoiceModePicture};
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(f().Image10.Exists(i));
    const ui::Image& icon = f().Image10[i];
    EXPECT_EQ(icon.Container(), panels[i]) << i;
    // Nothing of the panel lies over the icon to take its clicks (listen
    // and pick's long tip line runs under it).
    const std::vector<ui::Control*>& siblings = panels[i]->Children();
    // Children() is read as stacking order, so siblings after the icon count as lying above it and
    // those before it are ignored. The assertion on `at` must come first, because `at + 1` is
    // undefined when the icon was not found.
    auto at = std::find(siblings.begin(), siblings.end(), &icon);
    ASSERT_NE(at, siblings.end());
    for (auto above = at + 1; above != siblings.end(); ++above) {
      const ui::Control& c = **above;
      // Strict comparisons on all four sides: controls that merely touch do not overlap. An icon
      // spanning 0 to 100 and a control starting at 100 fail on 100 < 100.
      const bool overlaps = c.Left() < icon.Left() + icon.Width() &&
                            icon.Left() < c.Left() + c.Width() &&
                            c.Top() < icon.Top() + icon.Height() && icon.Top() < c.Top() + c.Height();
      EXPECT_FALSE(c.Visible() && overlaps) << i << ": " << c.Name() << " lies over the icon";
    }
    // An icon takes clicks only on its panel, which shows in its mode.
    const_cast<ui::Control*>(panels[i])->SetVisible(true);
    // Counted for each icon, so a click that opens nothing fails here instead of passing on the
    // menu left over from the previous round, and a click that opens two menus fails too.
    const std::size_t before = run->host.popups.size();
    f().Image10[i].Click();
    ASSERT_EQ(run->host.popups.size(), before + 1) << i;
    EXPECT_EQ(Shown(), menus[i]) << i;
  }
}

// The full text's icon sits 685 in from the right end of the pane frames,
// which the window's layout sizes round the panes at every size.
TEST_F(SettingsIcons, TheFullTextIconFollowsThePaneFrameAtEverySize) {
  // The second width runs on the same window, so positions left over from the first layout would
  // show up as mismatches.
  for (double width : {12255.0, 17220.0}) {
    f().Move(0, 0, width, 9115);
    // Moving the window comes first and the layout after it, so everything measured below belongs
    // to the width of this round.
    app().layout.WinMax();
    const ui::Shape& recall = f().ModeShape[9];
    const ui::Shape& full = f().ModeShape[6];
    EXPECT_EQ(recall.Container(), &f().TextModePicture);
    EXPECT_EQ(full.Container(), &f().AllWordModePicture);
    // The frame is 30 larger than the text pane in each direction. The full text's frame is then
    // compared with this one rather than with the pane, which ties both frames to a single size.
    EXPECT_DOUBLE_EQ(recall.Width(), f().TextPicture.Width() + 30) << width;
    EXPECT_DOUBLE_EQ(recall.Height(), f().TextPicture.Height() + 30) << width;
    EXPECT_DOUBLE_EQ(full.Width(), recall.Width());
    EXPECT_DOUBLE_EQ(full.Height(), recall.Height());
    EXPECT_DOUBLE_EQ(f().Image10[4].Left(), recall.Left() + recall.Width() - 685) << width;
    // Inside its panel, left of the pane's right edge.
    EXPECT_LT(f().Image10[4].Left() + f().Image10[4].Width(),
              f().AllWordTextPicture.Left() + f().AllWordTextPicture.Width());
  }
}

TEST_F(SettingsIcons, TheFullTextIconLabelsTheKeySentenceCommandFirst) {
  ui::MenuItem& item = app().form2().Item("SetKeySen");
  // Key, ordinary, key again: the caption has to change in both directions, so one that is set
  // once and never refreshed fails on the second or third round.
  for (long sentence : {2L, 1L, 2L}) {
    app().state.sentence.f = sentence;
    // Setting the number alone does not move the program to the sentence; this call does, and the
    // click must follow it because the caption is judged at that moment.
    app().sentence.GoToSentence();
    f().Image10[4].Click();
    EXPECT_EQ(Shown(), "AllModeSet");
    // The caption names what a click would do, not the present state: on key sentence 2 it offers
    // to cancel the mark.
    EXPECT_EQ(item.Caption(), sentence == 2 ? "取消当前句为重点句" : "设当前句为重点句")
        << sentence;
  }
}

// The tools under "辅助功能": "语音调整" shows the sentence-time panel (and
// leaves it shown), "音标教程" the phonetic chart; the submenu's header and
// the hidden "自建课本" change nothing.
TEST_F(SettingsIcons, TheToolItemsShowThePanelAndTheChart) {
  menus::Form2& m = app().form2();
  // The sentence-time panel belongs to lesson authoring; it stands in here
  // where the main window does not make it yet.
  ui::PictureBox& panel = f().Picture7.Exists(20) ? f().Picture7[20] : f().Picture7.LoadOnce(20);
  panel.SetVisible(false);
  for (int i : {0, 4}) m.Item("HelpTool", i).RaiseClick();
  EXPECT_FALSE(panel.Visible());
  // The chart may not exist until it is first asked for, so a null pointer counts as "not shown"
  // just as a hidden window does.
  EXPECT_TRUE(app().help.chart() == nullptr || !app().help.chart()->Visible());
  // The second click tells showing apart from toggling: a toggle would hide the panel again.
  for (int twice = 0; twice < 2; ++twice) {
    m.Item("HelpTool", 1).RaiseClick();
    EXPECT_TRUE(panel.Visible());
  }
  m.Item("HelpTool", 2).RaiseClick();
  ASSERT_NE(app().help.chart(), nullptr);
  EXPECT_TRUE(app().help.chart()->Visible());
}

// "词义缓出": switching it on in automatic word browsing advises first, each
// note only where its counts leave no time for the meaning (the read-count
// note before the sentence one); off, or in manual browsing, it just
// switches. Each click reads the current word again.
TEST_F(SettingsIcons, TheDelayedMeaningAdvisesOnlyWhereItsCountsLeaveNoTime) {
  menus::Form2& m = app().form2();
  const char* const counts = "使用词义缓出功能，建议增加单词的朗读次数或间隔时间";
  const char* const sentence = "使用词义缓出功能，句子朗读至少1次";
  // The four flags pick the menu items chosen before the click; `notes` is what the click must
  // then say, in order.
  struct Case {
    bool automatic, noPause, oneRead, noSentence;
    std::vector<std::string> notes;
  };
  // The rows show that the counts note needs both no pause and a single read: changing either one
  // alone removes it. The sentence note depends on its own count, so it survives in the second
  // row. The last row has every count at its worst and still expects silence, because browsing is
  // manual.
  const std::vector<Case> cases = {
      {true, true, true, true, {counts, sentence}},
      {true, true, false, true, {sentence}},  // two reads leave time
      {true, false, true, false, {}},         // a pause leaves time
      {false, true, true, true, {}},          // manual browsing: no advice
  };
  for (const Case& c : cases) {
    app().state.reading.WordAutoMode = c.automatic;
    // The counts are set through the menus themselves, item 0 giving the lowest choice, so the
    // advice is tested against what a learner's clicks store.
    m.Item("WordIntTimeSet", c.noPause ? 0 : 1).RaiseClick();
    m.Item("WordReadNumSet", c.oneRead ? 0 : 1).RaiseClick();
    m.Item("RecordModeReadSet", c.noSentence ? 0 : 1).RaiseClick();
    // Unticked first, so that the coming click is the one that switches the feature on.
    m.Item("WordLate").SetChecked(false);
    run->dialogs.shown.clear();
    // Stopped beforehand, so finding it enabled after the click proves that the click started it
    // and not an earlier menu choice.
    app().playback.Timer25_6.SetEnabled(false);
    m.Item("WordLate").RaiseClick();
    EXPECT_TRUE(m.Item("WordLate").Checked());
    std::vector<std::string> seen;
    for (const auto& d : run->dialogs.shown) seen.push_back(d.text);
    // Comparing whole lists checks number and order as well as wording. On failure the flags print
    // as four digits, such as 1101 for the second row.
    EXPECT_EQ(seen, c.notes) << c.automatic << c.noPause << c.oneRead << c.noSentence;
    EXPECT_TRUE(app().playback.Timer25_6.Enabled());
    // And off again, without a word.
    run->dialogs.shown.clear();
    m.Item("WordLate").RaiseClick();
    EXPECT_FALSE(m.Item("WordLate").Checked());
    EXPECT_TRUE(run->dialogs.shown.empty());
  }
}

using Colour = ui::Color;
using ui::Rgb;

// Adds short access to the menus and dialogs, and a snapshot of the colours that a test can
// compare in one step.
struct ColourMenus : SettingsIcons {
  menus::Form2& m() { return app().form2(); }
  void Choose(const char* group, int index) { m().Item(group, index).RaiseClick(); }
  // Covers the three theme items only. The custom background is item 4 of the same group and is
  // not part of the result.
  std::vector<bool> Themes() {
    return {m().Item("BackColorSet", 0).Checked(), m().Item("BackColorSet", 1).Checked(),
            m().Item("BackColorSet", 2).Checked()};
  }
  // What the colour menus change, in one value to compare.
  struct Seen {
    // Now() fills these by position, so the order here and there must stay the same; swapping two
    // would compile and compare the wrong controls.
    Colour area, recall, shape, note, band, hint, english, chineseCover, recallChinese;
    std::vector<bool> themes;
    // Compares every member, `themes` included, so one equality check also proves that nothing
    // else in the snapshot moved.
    bool operator==(const Seen&) const = default;
  };
  // `chineseCover` is the one foreground colour here: label 114 is judged by the colour of its
  // text, while the others are judged by background or fill.
  Seen Now() {
    return {f().AllWordTextPicture.BackColor(),  f().MainPicture.BackColor(),
            f().ModeShape[3].FillColor(),        f().SenNoteText.BackColor(),
            f().Label1[134].BackColor(),         f().Picture7[45].BackColor(),
            f().Label1[220].BackColor(),         f().Label1[114].ForeColor(),
            f().ChineseTextLabel[0].BackColor(), Themes()};
  }
  platform::FakeDialogs& dialogs() { return run->dialogs; }
};

TEST_F(ColourMenus, AThemeColoursEveryViewAndIsTheOnlyOneChecked) {
  Choose("BackColorSet", 2);  // 护眼色（标准）
  const Colour area = Rgb(199, 237, 204), band = Rgb(227, 227, 227), chinese = Rgb(215, 215, 215);
  EXPECT_EQ(Now(), (Seen{area,
                         area,
                         area,
                         area,
                         band,
                         band,
                         Rgb(220, 220, 220),
                         chinese,
                         chinese,
                         {false, false, true}}));
  // A label with a transparent back style does not paint its background, so the colour checked
  // above would stay unseen without this.
  EXPECT_EQ(f().ChineseTextLabel[0].BackStyle(), 1);
  Choose("BackColorSet", 1);
  EXPECT_EQ(f().Label1[134].BackColor(), Rgb(238, 238, 238));
  EXPECT_EQ(Themes(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(dialogs().shown.empty()) << "a theme needs no dialog";
}

TEST_F(ColourMenus, ACustomBackgroundKeepsBlackBandAndCoversAndClearsTheThemes) {
  Choose("BackColorSet", 2);
  const Seen theme = Now();
  // The answer is prepared before the menu click, because the dialog is opened and answered within
  // that click.
  dialogs().Cancel();
  Choose("BackColorSet", 4);
  EXPECT_EQ(Now(), theme) << "Cancel changes nothing, the check marks included";
  // Black has the value 0, so this also proves that a chosen 0 is not mistaken for a cancelled
  // dialog.
  dialogs().AnswerColor(0);
  Choose("BackColorSet", 4);
  // Starting from the theme's snapshot and changing only the four backgrounds states the rule:
  // band, hint and both kinds of cover keep the theme's colours.
  Seen expected = theme;
  expected.area = expected.recall = expected.shape = expected.note = 0;
  expected.themes = {false, false, false};
  EXPECT_EQ(Now(), expected);
}

TEST_F(ColourMenus, ABlackCoverIsStoredAsAlmostBlackAndLeavesTheThemeChecked) {
  Choose("BackColorSet", 0);
  dialogs().AnswerColor(0);
  Choose("FaceColor", 0);
  EXPECT_EQ(f().Label1[220].BackColor(), Rgb(1, 1, 1));
  // The same value as the plain 0 above. Item 0 recolours the English cover, item 1 the Chinese
  // ones, and both turn it into Rgb(1, 1, 1).
  dialogs().AnswerColor(Rgb(0, 0, 0));
  Choose("FaceColor", 1);
  // All but 151 are the covers that the show and hide items below swap with their Chinese lines.
  for (int i : {114, 115, 117, 119, 121, 122, 151}) {
    ASSERT_TRUE(f().Label1.Exists(i)) << i;
    EXPECT_EQ(f().Label1[i].ForeColor(), Rgb(1, 1, 1)) << i;
  }
  EXPECT_EQ(f().ChineseTextLabel[0].BackColor(), Rgb(1, 1, 1));
  EXPECT_EQ(Themes(), (std::vector<bool>{true, false, false}));
  dialogs().Cancel();
  Choose("FaceColor", 0);
  EXPECT_EQ(f().Label1[220].BackColor(), Rgb(1, 1, 1));
}

TEST_F(ColourMenus, EachDialogOpensOnTheColourLastChosen) {
  dialogs().AnswerColor(Rgb(10, 20, 30));
  Choose("FaceColor", 0);
  dialogs().Cancel();
  Choose("BackColorSet", 4);
  dialogs().AnswerColor(Rgb(40, 50, 60));
  m().Item("SetSenColor").RaiseClick();
  // The cancelled dialog is recorded too, hence three entries: English cover, background,
  // key-sentence colour. The last colour is therefore shared between different menus.
  ASSERT_EQ(dialogs().shown.size(), 3u);
  EXPECT_EQ(dialogs().shown[1].initial, std::to_string(Rgb(10, 20, 30)));
  EXPECT_EQ(dialogs().shown[2].initial, std::to_string(Rgb(10, 20, 30))) << "a cancel keeps it";
}

TEST_F(ColourMenus, TheKeySentenceColourGoesToOpaqueLabelsAndTheTemplate) {
  // Labels 1 and 2 are used below, so the loaded lesson must have at least two.
  ASSERT_GE(app().state.lesson.AllWordCount, 2);
  ui::Label& plain = f().AllWordTextLabel[1];
  ui::Label& key = f().AllWordTextLabel[2];
  // Both back styles are set by hand, one transparent and one opaque, so the test does not depend
  // on how loading marked the sentences.
  plain.SetBackStyle(0);
  const Colour before = plain.BackColor();
  key.SetBackStyle(1);
  dialogs().AnswerColor(0);  // black stays black here
  m().Item("SetSenColor").RaiseClick();
  EXPECT_EQ(key.BackColor(), 0u);
  EXPECT_EQ(plain.BackColor(), before);
  EXPECT_EQ(app().state.view.SenColor, 0);
  // Label 0 is the template: it takes the new colour even though it is transparent, and it has to
  // stay transparent.
  EXPECT_EQ(f().AllWordTextLabel[0].BackColor(), 0u);
  EXPECT_EQ(f().AllWordTextLabel[0].BackStyle(), 0);
}

TEST_F(ColourMenus, TheWordMarkColourPausesPlaybackEvenWhenCancelled) {
  // Kept as decimal text, unlike the key-sentence colour, which is a number. A known value makes
  // "unchanged after Cancel" checkable.
  app().state.view.ToolColor = "255";
  // Empties the log of player calls, so the comparison below can demand exactly one "Pause" and
  // nothing else.
  run->lessonPlayer.ClearCalls();
  dialogs().Cancel();
  m().Item("WordToolColor").RaiseClick();
  EXPECT_EQ(run->lessonPlayer.Calls(), std::vector<std::string>{"Pause"});
  EXPECT_EQ(app().state.view.ToolColor, "255");
  app().state.word.CurrentWriteIndex = 99;  // no such label: passed over
  dialogs().AnswerColor(Rgb(0, 128, 0));
  m().Item("WordToolColor").RaiseClick();
  // The colour is stored although there was no label to apply it to.
  EXPECT_EQ(app().state.view.ToolColor, std::to_string(Rgb(0, 128, 0)));
}

// ---- Show and hide items ------------------------------------------------------

struct ShowHide : SettingsIcons {
  menus::Form2& m() { return app().form2(); }
  app::ReadingSettings& rd() { return app().state.reading; }
};

// The table pairs each item with its own switch, line and cover. It is built inside the test
// because the control pointers come from the fixture's program.
TEST_F(ShowHide, EachChineseLineItemSwapsLineAndCoverAndTwoClicksRestoreIt) {
  struct Case {
    const char* item;
    long app::ReadingSettings::*check;
    ui::Control* line;
    int cover;
  };
  const Case cases[] = {
      {"SenModeChinese", &app::ReadingSettings::SenChineseCheck, &f().SenChineseLabel, 114},
      {"SenSetChinese", &app::ReadingSettings::WordChineseCheck, &f().WriteWordChineseLabel, 115},
      {"ClickSetChinese", &app::ReadingSettings::ClickChineseCheck, &f().ClickWordChineseLabel,
       122},
      {"OrderSetChinese", &app::ReadingSettings::OrderChineseCheck, f().Label1.Get(120), 121},
      {"BackSetChinese", &app::ReadingSettings::BackChineseCheck, f().Label1.Get(116), 117},
      {"GetChinese", &app::ReadingSettings::GetChineseCheck, f().Label1.Get(118), 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Some lines are fetched with Get(), so a missing label is caught here before it is
    // dereferenced.
    ASSERT_NE(c.line, nullptr);
    ui::MenuItem& item = m().Item(c.item);
    // Starts from "shown" whatever the settings held, which makes the first click the hiding one.
    rd().*c.check = 1;
    item.RaiseClick();
    EXPECT_EQ(rd().*c.check, 0);
    // The caption offers the next action: once the Chinese is hidden, it reads "show".
    EXPECT_EQ(item.Caption(), "显示中文");
    EXPECT_FALSE(c.line->Visible());
    EXPECT_TRUE(f().Label1[c.cover].Visible());
    EXPECT_EQ(c.line->MousePointer(), ui::MousePointer::kCustom);
    item.RaiseClick();
    EXPECT_EQ(rd().*c.check, 1);
    EXPECT_EQ(item.Caption(), "隐藏中文");
    EXPECT_TRUE(c.line->Visible());
    EXPECT_FALSE(f().Label1[c.cover].Visible());
    EXPECT_EQ(c.line->MousePointer(), ui::MousePointer::kCustom) << "showing keeps the pointer";
  }
}

// A hand-edited switch of 2: the items that test for 0 hide and store 0,
// sentence study's, which tests for 1, shows and stores 1.
TEST_F(ShowHide, ASwitchOutsideZeroAndOneGoesTheWayItsItemTests) {
  rd().WordChineseCheck = 2;
  m().Item("SenSetChinese").RaiseClick();
  EXPECT_EQ(rd().WordChineseCheck, 0);
  EXPECT_FALSE(f().WriteWordChineseLabel.Visible());
  // Set anew in each round because every click stores 1. Neither a negative nor a large value is
  // 1, so all of them lead to showing.
  for (long odd : {2L, -1L, 7L}) {
    rd().SenChineseCheck = odd;
    m().Item("SenModeChinese").RaiseClick();
    EXPECT_EQ(rd().SenChineseCheck, 1) << odd;
    EXPECT_TRUE(f().SenChineseLabel.Visible()) << odd;
  }
}

TEST_F(ShowHide, SentenceStudyShowsTheNoteBoxAndTheEmptyNotePictureOnlyWithoutANote) {
  // Starting at 0, the three clicks show, hide and show again. The note is filled in while the box
  // is hidden, so the last click has to look at the text afresh.
  rd().SenChineseCheck = 0;
  f().SenNoteText.SetText("");
  m().Item("SenModeChinese").RaiseClick();
  EXPECT_TRUE(f().SenNoteText.Visible());
  EXPECT_TRUE(f().NoneNotePicture.Visible());
  m().Item("SenModeChinese").RaiseClick();
  EXPECT_FALSE(f().SenNoteText.Visible());
  EXPECT_FALSE(f().NoneNotePicture.Visible());
  f().SenNoteText.SetText("a note");
  m().Item("SenModeChinese").RaiseClick();
  EXPECT_TRUE(f().SenNoteText.Visible());
  EXPECT_FALSE(f().NoneNotePicture.Visible());
}

TEST_F(ShowHide, TheDictationsChineseStaysVisibleInTheCoversTextAndColour) {
  app().state.sentence.f = 1;
  app().sentence.GoToSentence();
  rd().WriteChineseCheck = 1;
  m().Item("SetChineseText").RaiseClick();
  EXPECT_EQ(rd().WriteChineseCheck, 0);
  // The line is not swapped for a cover here; it borrows the text and colour of label 114,
  // sentence study's cover. The second click gives it the real Chinese, in black.
  EXPECT_EQ(f().WriteSenChineseLabel.Caption(), f().Label1[114].Caption());
  EXPECT_EQ(f().WriteSenChineseLabel.ForeColor(), f().Label1[114].ForeColor());
  EXPECT_EQ(m().Item("SetChineseText").Caption(), "显示中文");
  m().Item("SetChineseText").RaiseClick();
  EXPECT_EQ(f().WriteSenChineseLabel.Caption(), f().SenChineseLabel.Caption());
  EXPECT_EQ(f().WriteSenChineseLabel.ForeColor(), ui::kBlack);
}

TEST_F(ShowHide, TheDictationsEnglishShowsTheSentenceInArial) {
  app().state.sentence.f = 1;
  app().sentence.GoToSentence();
  rd().WriteEnglishCheck = 0;
  m().Item("SetEnglishText").RaiseClick();
  EXPECT_EQ(rd().WriteEnglishCheck, 1);
  EXPECT_EQ(f().WriteSenEnglishLabel.Caption(), f().SenEnglishTextLabel.Caption());
  // The sentence goes to two places, the label and the rich text box, and both must match sentence
  // study's English.
  EXPECT_EQ(f().RichTextBox2.Text(), f().SenEnglishTextLabel.Caption());
  EXPECT_EQ(f().RichTextBox2.Font().name, "Arial");
  EXPECT_EQ(m().Item("SetEnglishText").Caption(), "隐藏英文");
  m().Item("SetEnglishText").RaiseClick();
  EXPECT_EQ(rd().WriteEnglishCheck, 0);
  EXPECT_EQ(m().Item("SetEnglishText").Caption(), "显示英文");
}

TEST_F(ShowHide, TheMiniBarsChineseSetsTheBarsHeight) {
  ui::MenuItem& item = m().Item("MiniChinese");
  // The caption is set to "hide" so that the first click hides the Chinese line.
  item.SetCaption("隐藏中文");
  app().state.sentence.SenWordCount = 0;  // the template word gives the height
  const ui::Label& word = f().MiniEnglishTextLabel[0];
  item.RaiseClick();
  EXPECT_EQ(item.Caption(), "显示中文");
  // This switch runs opposite to the ones above: 1 means the Chinese is hidden and 0 that it is
  // shown.
  EXPECT_EQ(app().state.reading.MiniShowChinese, 1);
  EXPECT_FALSE(f().MiniChineseTextLabel.Visible());
  // The bar ends 90 below its lowest visible line: the word when the Chinese is hidden, the
  // Chinese line when it is shown.
  EXPECT_DOUBLE_EQ(f().MiniModePicture.Height(), word.Top() + word.Height() + 90);
  item.RaiseClick();
  EXPECT_EQ(app().state.reading.MiniShowChinese, 0);
  const ui::Label& line = f().MiniChineseTextLabel;
  EXPECT_DOUBLE_EQ(f().MiniModePicture.Height(), line.Top() + line.Height() + 90);
}

TEST_F(ShowHide, TheListenAndPickStyleTicksOneItemAndSetsItsSlot) {
  int rests = 0;
  // Takes the place of the real restart and counts how often the menu asks for one.
  app().sentence.ClickModeRest = [&] { ++rests; };
  // The repeated 1 clicks an item that is already ticked: it must stay ticked rather than toggle
  // off, and still ask for a restart.
  for (int i : {1, 1, 0}) {
    m().Item("ClickModeNum", i).RaiseClick();
    EXPECT_EQ(app().state.slots.TM[27], i == 1 ? "1" : "0");
    EXPECT_EQ(m().Item("ClickModeNum", i).Checked(), true);
    // With two items, 1 - i is the other one: for i = 1 it is item 0.
    EXPECT_EQ(m().Item("ClickModeNum", 1 - i).Checked(), false);
  }
  EXPECT_EQ(rests, 3) << "the style already ticked starts the sentence over too";
}

}  // namespace
