// Word browsing on a lesson open in mode 6: what the panel shows for the
// current word, the meaning held back by "词义缓出", the spelling box and
// its keys, and the clicks on the sentence row.

#include "exercises/word_browse.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sounds/fake_interface_sounds.h"
#include "playback/playback_fixture.h"

namespace exercises {
namespace {

using lesson_test::Record;
using lesson_test::Word;

TEST(WordBrowseKinds, APickComesFirstThenTheNewWordMark) {
  EXPECT_STREQ(WordBrowse::KindOf(true, true), "用户指定");
  EXPECT_STREQ(WordBrowse::KindOf(true, false), "用户指定");
  EXPECT_STREQ(WordBrowse::KindOf(false, true), "生词");
  EXPECT_STREQ(WordBrowse::KindOf(false, false), "系统指定");
}

class Browse : public playback_test::Cycle {
 protected:
  Browse() : sounds(clock) {
    app.sounds = &sounds;
    for (const char* s : {"type", "Wrong", "WordRight"})
      Touch(std::string("SETTING/Sound/") + s + ".wav");
  }
  void OpenBrowse() {
    OpenLesson(6, {Record({Word("what"), Word("is"), Word("it"), "?"}, "那是什么", "1", "2"),
                   Record({Word("two")}, "二", "3", "4.5")});
    form->Label1[142].SetCaption("what");
  }
  ui::TextBox& Box() { return form->Text1[3]; }
  // Types `text` one character at a time, as the host reports typing.
  void Type(const std::string& text) {
    for (char c : text) {
      const int key = Box().RaiseKeyPress(c);
      if (key != 0) Box().HostTextEdited(Box().Text() + static_cast<char>(key));
    }
  }
  long Played(const std::string& name) {
    long n = 0;
    for (const auto& line : sounds.Log())
      if (line.size() >= name.size() &&
          line.compare(line.size() - name.size(), name.size(), name) == 0)
        ++n;
    return n;
  }
  bool TipShown() { return form->Picture7[10].Visible(); }

  platform::FakeInterfaceSounds sounds;
};

// The automatic advance in a lesson without new words: the next lesson
// with "自动跳转下一课" ticked, else the word stays.
TEST_F(Browse, TheAutomaticAdvanceWithoutNewWordsGoesOnToTheNextLessonWhenAsked) {
  for (bool next : {false, true}) {
    SCOPED_TRACE(next);
    OpenBrowse();
    app.form2().Item("AutoNextLesson").SetChecked(next);
    app.state.reading.WordAutoMode = true;
    app.state.sentence.CurrentReadCount = app.state.reading.RecordReadCount;
    log.clear();
    app.words.WordNextSen();
    EXPECT_EQ(app.state.word.LessonNewWords, 0);
    EXPECT_EQ(log.empty(), !next);  // the next lesson loaded
  }
}

TEST_F(Browse, AWordTypedInAnyCaseShowsTheSuccessTipAndSpaceMovesOn) {
  OpenBrowse();
  Type("What");
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(Played("type.wav"), 4);
  const std::string tip = form->Label1[148].Caption();
  EXPECT_TRUE(tip == "拼写正确，请按空格继续，或按删除键重写" ||
              tip == "拼写正确，使用更多单词请在“全文浏览”界面Ctrl+鼠标右键点击设置生词");
  // The blank is swallowed and WordRight sounds.
  EXPECT_EQ(Box().RaiseKeyPress(' '), 0);
  EXPECT_EQ(Played("WordRight.wav"), 1);
  EXPECT_EQ(Box().Text(), "What");
}

TEST_F(Browse, AClosingMarkAfterAWrongWordIsRemovedAndTheWrongPartSelected) {
  OpenBrowse();
  Type("whet ");
  EXPECT_EQ(Box().Text(), "whet");
  EXPECT_EQ(Box().SelStart(), 2);
  EXPECT_EQ(Box().SelLength(), 2);
  EXPECT_EQ(app.state.word.wnt, 2);
  EXPECT_EQ(Played("Wrong.wav"), 1);
  EXPECT_FALSE(TipShown());
  // A blank before the box is as long as the word stays: phrases spell.
  form->Label1[142].SetCaption("a cat");
  Box().SetText("");
  Type("a ");
  EXPECT_EQ(Box().Text(), "a ");
  EXPECT_EQ(Played("Wrong.wav"), 1);
  // The box grows with its text, never narrower than its design width.
  EXPECT_GE(Box().Width(), 1245 * app.state.display.DpiRatio);
  EXPECT_DOUBLE_EQ(form->Picture7[40].Width(), Box().Width());
}

TEST_F(Browse, TheMeaningIsMaskedWhileHeldBackAndTheViewShowsTheWord) {
  OpenBrowse();
  form->WordChineseTextLabel.SetCaption("什么");
  form->WordPronTextLabel.SetCaption("wɒt");
  app.state.word.RecordHeadword = "what";
  app.state.word.PickedWordIndex = 1;
  Item("WordLate").SetChecked(true);
  app.wordBrowse.WordView();
  EXPECT_EQ(form->Label1[142].Caption(), "what");
  EXPECT_EQ(form->Label1[143].Caption(), "[wɒt]");
  EXPECT_EQ(form->Label1[150].Caption(), "用户指定");
  EXPECT_EQ(app.state.word.MeaningMask, "■■");
  EXPECT_EQ(form->Label1[144].Caption(), "■■");
  EXPECT_EQ(form->Label1[144].ForeColor(), form->Label1[221].BackColor());
  EXPECT_FALSE(form->VoiceChineseTextLabel.Visible());
  EXPECT_TRUE(form->Label1[151].Visible());
  EXPECT_EQ(Box().Text(), "");
  // The sentence's Chinese line keeps the margin of sentence study's.
  EXPECT_DOUBLE_EQ(form->VoiceChineseTextLabel.Left(), form->SenChineseLabel.Left());
  // Not held back: the meaning in black and the Chinese line shown.
  Item("WordLate").SetChecked(false);
  app.wordBrowse.WordChineseSet();
  EXPECT_EQ(form->Label1[144].Caption(), "什么");
  EXPECT_EQ(form->Label1[144].ForeColor(), ui::kBlack);
  EXPECT_TRUE(form->VoiceChineseTextLabel.Visible());
  EXPECT_FALSE(form->Label1[151].Visible());
  // A click on the Chinese line covers it again.
  app.wordBrowse.VoiceChineseTextLabel_Click();
  EXPECT_FALSE(form->VoiceChineseTextLabel.Visible());
  EXPECT_TRUE(form->Label1[151].Visible());
}

TEST_F(Browse, EnteringReadsTheCurrentWordAndAStalePlaceReadsNothing) {
  OpenBrowse();
  app.state.word.AllWriteIndex = app.sentence.SentenceLabelBase + 1;
  app.wordBrowse.IntoRecord();
  EXPECT_EQ(app.state.word.CurrentWord, "what");
  EXPECT_TRUE(app.playback.Timer25_6.Enabled());
  clock.Advance(20);
  // A place at or before the sentence's first word reads nothing.
  app.state.word.CurrentWord = "unchanged";
  app.state.word.AllWriteIndex = app.sentence.SentenceLabelBase;
  app.wordBrowse.IntoRecord();
  EXPECT_EQ(app.state.word.CurrentWord, "unchanged");
  EXPECT_FALSE(app.playback.Timer25_6.Enabled());
}

TEST_F(Browse, ARowClickMakesTheWordCurrentAndAPunctuationClickDoesNothing) {
  OpenBrowse();
  app.wordBrowse.RecordWordLabel_MouseUp(3, ui::kLeftButton, 0);
  EXPECT_EQ(app.state.word.PickedWordIndex, 3);
  EXPECT_EQ(app.state.word.CurrentWord, "it");
  EXPECT_TRUE(app.playback.Timer25_6.Enabled());
  app.wordBrowse.RecordWordLabel_MouseUp(4, ui::kLeftButton, 0);
  EXPECT_EQ(app.state.word.PickedWordIndex, 3);
}

// The panel as the learner sees it: nothing drawn over the word, the
// speaker after the word, the help icon after the kind, the pen at the
// box's right end and the success tip after the pen, however wide the box
// grows; "标准读音" stands on the sentence-study panel.
TEST_F(Browse, ThePanelKeepsItsIconsBesideWhatTheyBelongTo) {
  OpenBrowse();
  app::MainForm& F = *form;
  form->WordChineseTextLabel.SetCaption("什么");
  app.state.word.RecordHeadword = "international";
  app.wordBrowse.WordView();
  const ui::Label& word = F.Label1[142];
  auto apart = [](const ui::Control& a, const ui::Control& b) {
    return a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
           a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
  };
  for (const ui::Control* c : F.Controls()) {
    if (c == &word || c->Container() != &F.VoiceModePicture || !c->Visible()) continue;
    // The panel's background shape lies behind everything on it.
    if (c->Name() == "ModeShape") continue;
    EXPECT_TRUE(apart(*c, word)) << c->Name() << "(" << c->Index() << ") covers the word";
  }
  const double d = app.state.display.DpiRatio;
  const ui::Image& speaker = F.IconImage[33];
  EXPECT_EQ(speaker.Container(), &F.VoiceModePicture);
  EXPECT_DOUBLE_EQ(speaker.Left(), word.Left() + word.Width() + 45 * d);
  const ui::Label& kind = F.Label1[150];
  const ui::Image& help = F.IconImage[2];
  EXPECT_EQ(help.Container(), &F.VoiceModePicture);
  EXPECT_TRUE(help.Visible());
  EXPECT_DOUBLE_EQ(help.Left(), kind.Left() + kind.Width() + 45 * d);
  // The spelling area's icons, and the tip pushed on by a wide word.
  for (int i : {31, 32}) EXPECT_EQ(F.IconImage[i].Container(), &F.Picture7[11]) << i;
  form->Label1[142].SetCaption("international");
  Type("international");
  ASSERT_TRUE(TipShown());
  const ui::Image& pen = F.IconImage[32];
  EXPECT_DOUBLE_EQ(pen.Left(), Box().Left() + Box().Width() - 15);
  EXPECT_GE(F.Picture7[10].Left(), pen.Left() + pen.Width());
  // Button 3 on the sentence-study panel.
  const ui::CommandButton& standard = F.VoiceModeCommand[3];
  EXPECT_EQ(standard.Container(), &F.SenModePicture);
  EXPECT_EQ(standard.Caption(), "标准读音");
}

}  // namespace
}  // namespace exercises
