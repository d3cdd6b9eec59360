// Listen and pick on a lesson open in mode 8: the masked words and their
// looks, the gestures of both click styles on the virtual clock, the
// repeated reading of a pointed word, the reset, the "全显" button and the
// page click that moves on.

#include "exercises/listen_pick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/sounds/fake_interface_sounds.h"
#include "playback/playback_fixture.h"

namespace exercises {
namespace {

using lesson_test::Record;
using lesson_test::Word;

class ListenAndPick : public playback_test::Cycle {
 protected:
  ListenAndPick() : sounds(clock) {
    app.sounds = &sounds;
    for (const char* s : {"MouDown", "MouUp"}) Touch(std::string("SETTING/Sound/") + s + ".wav");
  }
  // "The cat and the dog ." and a second sentence.
  void OpenPick(const char* style) {
    app.state.slots.TM[27] = style;
    OpenLesson(8, {Record({Word("The"), Word("cat"), Word("and"), Word("the"), Word("dog"), "."},
                          "猫和狗", "1", "2"),
                   Record({Word("two")}, "二", "3", "4.5")});
  }
  ListenPick& pick() { return app.listenPick; }
  ui::Label& Label(int i) { return form->ClickWordLabel[i]; }
  void Click(int i, int button = ui::kLeftButton) {
    pick().ClickWordLabel_MouseDown(i, button);
    pick().ClickWordLabel_MouseUp(i, button);
  }
  // The host's order of a double click: down, up, double click, up.
  void DoubleClick(int i) {
    pick().ClickWordLabel_MouseDown(i, ui::kLeftButton);
    pick().ClickWordLabel_MouseUp(i, ui::kLeftButton);
    pick().ClickWordLabel_DblClick(i);
    pick().ClickWordLabel_MouseUp(i, ui::kLeftButton);
  }
  int Masked() {
    int n = 0;
    for (int i = 1; i <= app.state.sentence.SenWordCount; ++i) n += pick().IsMasked(i) ? 1 : 0;
    return n;
  }
  bool TipShows(const std::string& text) {
    return form->Picture7[57].Visible() && form->Label1[261].Caption() == text;
  }

  platform::FakeInterfaceSounds sounds;
};

TEST_F(ListenAndPick, WordsStartMaskedPunctuationRevealedAndTheLooksFollowTheState) {
  OpenPick("1");
  EXPECT_EQ(Masked(), 5);
  EXPECT_FALSE(pick().IsMasked(6));
  const ui::Color cover = form->Label1[220].BackColor();
  EXPECT_EQ(Label(1).ForeColor(), cover);
  EXPECT_EQ(Label(1).BackColor(), cover);
  EXPECT_TRUE(form->ClickWordLine[1].Visible());
  EXPECT_EQ(Label(6).ForeColor(), ui::kBlack);
  // A cover colour equal to the page colour still leaves the sentence
  // finishable: the state, not the colour, says what is masked.
  form->Label1[220].SetBackColor(form->AllWordTextPicture.BackColor());
  pick().ClickModeRest();
  for (int i = 1; i <= 5; ++i) Click(i);
  EXPECT_EQ(Masked(), 0);
  EXPECT_TRUE(TipShows("点击页面空白处可以进入下一句"));
}

TEST_F(ListenAndPick, StyleOneClickTogglesAWordAndOpensTheHintPanelOnTheRight) {
  OpenPick("1");
  Click(2);
  EXPECT_FALSE(pick().IsMasked(2));
  EXPECT_FALSE(form->WordPicture.Visible());  // no meaning pop-up in this style
  EXPECT_EQ(app.state.word.PickedWordIndex, 2);
  Click(2);
  EXPECT_TRUE(pick().IsMasked(2));
  // The right button on a masked word opens a fresh hint panel for it,
  // placed from the sentence panel's left; the next right click hints.
  Click(3, ui::kRightButton);
  EXPECT_TRUE(form->WordCuePicture.Visible());
  EXPECT_EQ(app.state.word.CueStep, 0);
  EXPECT_DOUBLE_EQ(
      form->WordCuePicture.Left(),
      std::min(form->BackModePicture.Left() + Label(3).Left(),
               form->Width() - 180 * app.state.display.DpiRatio - form->WordCuePicture.Width()));
  Click(3, ui::kRightButton);
  EXPECT_EQ(app.state.word.CueStep, 1);
  // Another masked word: a fresh panel.
  Click(4, ui::kRightButton);
  EXPECT_EQ(app.state.word.CueStep, 0);
  EXPECT_EQ(pick().ClickCueIndex(), 4);
}

TEST_F(ListenAndPick, StyleOneDoubleClickTogglesTheSentence200msLaterUnlessARightClickFollows) {
  OpenPick("1");
  Click(1);  // partly revealed
  DoubleClick(2);
  EXPECT_TRUE(pick().IsMasked(2));  // the two releases cancel out
  clock.Advance(199);
  EXPECT_EQ(Masked(), 4);
  clock.Advance(1);
  EXPECT_EQ(Masked(), 0);
  EXPECT_TRUE(TipShows("点击页面空白处可以进入下一句"));
  // On a fully revealed sentence the double click masks it all again.
  DoubleClick(2);
  clock.Advance(200);
  EXPECT_EQ(Masked(), 5);
  // A right release within 200 ms cancels the toggle.
  DoubleClick(2);
  Click(3, ui::kRightButton);
  clock.Advance(300);
  EXPECT_EQ(Masked(), 5);
}

TEST_F(ListenAndPick, StyleZeroHoldRevealsAllAndAClickOnARevealedWordShowsItsMeaning) {
  OpenPick("0");
  Click(1);
  EXPECT_FALSE(pick().IsMasked(1));
  EXPECT_EQ(sounds.Log().size(), 2u);  // MouDown, MouUp
  // Held 400 ms: the whole sentence; the release then shows the meaning.
  pick().ClickWordLabel_MouseDown(2, ui::kLeftButton);
  clock.Advance(400);
  EXPECT_EQ(Masked(), 0);
  pick().ClickWordLabel_MouseUp(2, ui::kLeftButton);
  EXPECT_TRUE(form->WordPicture.Visible());
  // Held again on the revealed sentence: masked again.
  pick().ClickWordLabel_MouseDown(2, ui::kLeftButton);
  clock.Advance(400);
  EXPECT_EQ(Masked(), 5);
  // A right click masks a revealed word and reads it repeatedly.
  pick().ClickWordLabel_MouseUp(2, ui::kLeftButton);
  EXPECT_FALSE(pick().IsMasked(2));
  Click(2, ui::kRightButton);
  EXPECT_TRUE(pick().IsMasked(2));
  EXPECT_TRUE(app.state.word.ClickWordRead);
}

TEST_F(ListenAndPick, PointingAtAMaskedWordReadsItAgainAfterEachEndUntilThePageIsCrossed) {
  OpenPick("0");
  pick().ClickWordLabel_MouseMove(2);
  EXPECT_TRUE(app.state.word.ClickWordRead);
  EXPECT_TRUE(form->ModeShape[31].Visible());
  EXPECT_TRUE(app.playback.Timer25_6.Enabled());  // the reading asked for
  clock.Advance(10);
  app.playback.Timer25_6.SetEnabled(false);
  // Moving within the word reads nothing more.
  pick().ClickWordLabel_MouseMove(2);
  EXPECT_FALSE(app.playback.Timer25_6.Enabled());
  // The sound's end (here reported by hand): again 800 ms later.
  app.playback.Timer25_29.SetEnabled(false);
  app.playback.WordSoundEnded(playback::WordEnd::kMediaPlayer);
  EXPECT_TRUE(app.playback.Timer25_29.Enabled());
  EXPECT_EQ(app.playback.Timer25_29.Interval(), 800);
  clock.Advance(800);
  // Crossing the page ends it.
  pick().ClickWordModePicture_MouseMove();
  EXPECT_FALSE(app.state.word.ClickWordRead);
  EXPECT_EQ(pick().ClickHoverIndex(), 0);
  app.playback.WordSoundEnded(playback::WordEnd::kMediaPlayer);
  EXPECT_FALSE(app.playback.Timer25_29.Enabled());
  // A revealed word is not read; in style 1 a masked one only gets the frame.
  Click(3);
  pick().ClickWordLabel_MouseMove(3);
  EXPECT_FALSE(form->ModeShape[31].Visible());
  app.state.slots.TM[27] = "1";
  pick().ClickWordLabel_MouseMove(4);
  EXPECT_TRUE(form->ModeShape[31].Visible());
  EXPECT_FALSE(app.state.word.ClickWordRead);
}

TEST_F(ListenAndPick, RevealAllTakesThreePressesWithTheChineseHidden) {
  OpenPick("1");
  app.state.reading.ClickChineseCheck = 0;
  pick().ClickModeRest();
  ASSERT_FALSE(form->ClickWordChineseLabel.Visible());
  pick().ClickWordModeCommand_Click(2);
  EXPECT_EQ(Masked(), 0);
  EXPECT_TRUE(TipShows("继续点击“全显”按钮可以显示中文"));
  pick().ClickWordModeCommand_Click(2);
  EXPECT_TRUE(form->ClickWordChineseLabel.Visible());
  EXPECT_FALSE(form->Label1[122].Visible());
  EXPECT_TRUE(TipShows("继续点击“全显”按钮可以进入下一句"));
  pick().ClickWordModeCommand_Click(2);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Masked(), 1);  // the new sentence comes masked
}

TEST_F(ListenAndPick, RevealAllMovesOnAtOnceWhenTheLearnerShowedTheChinese) {
  OpenPick("1");
  app.state.reading.ClickChineseCheck = 0;
  for (int i = 1; i <= 5; ++i) Click(i);
  pick().ClickWordModeCommand_Click(3);  // "中文"
  ASSERT_TRUE(form->ClickWordChineseLabel.Visible());
  pick().ClickWordModeCommand_Click(2);
  EXPECT_EQ(app.state.sentence.f, 2);
  // The reset covers the line again although "中文" showed it.
  pick().ClickWordModeCommand_Click(3);
  pick().ClickWordModeCommand_Click(4);
  EXPECT_FALSE(form->ClickWordChineseLabel.Visible());
  EXPECT_TRUE(form->Label1[122].Visible());
}

TEST_F(ListenAndPick, APageClickClosesAPopUpFirstAndMovesOnOnlyWhenAllIsRevealed) {
  OpenPick("0");
  Click(1);
  pick().ClickWordModePicture_Click();  // a masked word is left
  EXPECT_EQ(app.state.sentence.f, 1);
  for (int i = 2; i <= 5; ++i) Click(i);
  Click(5);  // the meaning of a revealed word
  ASSERT_TRUE(form->WordPicture.Visible());
  pick().ClickWordModePicture_Click();
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_FALSE(form->WordPicture.Visible());
  pick().ClickWordModePicture_Click();
  EXPECT_EQ(app.state.sentence.f, 2);
}

TEST_F(ListenAndPick, APunctuationLabelChangesNoLookAndKeepsTheEarlierPick) {
  OpenPick("1");
  Click(2);
  Click(6);
  EXPECT_EQ(app.state.word.PickedWordIndex, 2);
  EXPECT_FALSE(pick().IsMasked(6));
  EXPECT_EQ(pick().ClickCueIndex(), 2);
  // A sentence of punctuation only: nothing to mask, the first check done.
  OpenLesson(8, {Record({"1", "."}, "一", "1", "2")});
  EXPECT_EQ(Masked(), 0);
  pick().CompletionCheck();
  EXPECT_TRUE(app.state.word.AllWordsShown);
}

TEST_F(ListenAndPick, TheHelpLineNamesTheStyleAndAnyOtherValueActsAsStyleZero) {
  OpenPick("1");
  pick().ClickText();
  EXPECT_EQ(form->Label1[41].Caption(), "单击显示/隐藏单词，双击显示/隐藏整句，左键单词提示");
  for (const char* other : {"0", "", "7"}) {
    app.state.slots.TM[27] = other;
    pick().ClickText();
    EXPECT_EQ(form->Label1[41].Caption(),
              "鼠标悬停读词，点击显示单词，再点击显示词义，左键重新隐藏单词，按住显示整句");
  }
  // "7": the hold toggles the sentence as in style 0.
  pick().ClickWordLabel_MouseDown(1, ui::kLeftButton);
  clock.Advance(400);
  EXPECT_EQ(Masked(), 0);
}

}  // namespace
}  // namespace exercises
