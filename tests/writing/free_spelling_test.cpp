// Free spelling on a lesson open on fakes: the typed words choosing and
// accepting their targets, the wrong attempts, the pointer moves, the
// clicks, the reset and the sentence's end.

#include "writing/free_spelling.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/sounds/fake_interface_sounds.h"
#include "playback/playback_fixture.h"

namespace {

using lesson_test::Record;
using lesson_test::Word;

using lesson_test::SpacedSentence;

class FreeSpellingView : public playback_test::Cycle {
 protected:
  FreeSpellingView() : sounds(clock) { app.sounds = &sounds; }

  void Open(std::vector<std::string> records = {}) {
    if (records.empty())
      records = {Record(SpacedSentence({"I", "have", "a", "pen"}), "我有一支笔", "1", "2"),
                 Record(SpacedSentence({"Tom", "is", "here"}), "汤姆在这里", "3", "4")};
    for (const char* wav : {"type.wav", "Wrong.wav", "WordRight.wav", "SenWrong.wav"})
      Touch(std::string("SETTING/Sound/") + wav);
    app.state.mode.WriteMode = 5;  // the dictation tab's variant 句子自由拼写
    OpenLesson(11, records);
    app.form2().Item("AutoNextLesson").SetChecked(false);
    Go(1);
  }
  void Go(long f) {
    app.state.sentence.f = f;
    app.sentence.GoToSentence();
    seen = sounds.Log().size();
  }
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (std::size_t i = seen; i < sounds.Log().size(); ++i) {
      const std::string& p = sounds.Log()[i];
      out.push_back(p.substr(p.find_last_of("/\\") + 1));
    }
    seen = sounds.Log().size();
    return out;
  }
  // Key by key, as the learner types: the key press first, then the
  // character into the box (its change runs).
  void Type(const std::string& text) {
    for (char c : text) {
      const int key = spelling().BackText_KeyPress(static_cast<unsigned char>(c));
      ui::TextBox& box = form->BackText;
      if (key != 0)
        box.HostTextEdited(box.Text() + static_cast<char>(key),
                           static_cast<int>(common::Len(box.Text())) + 1, 0);
    }
  }
  writing::FreeSpelling& spelling() { return app.freeSpelling; }
  long Pointed() const { return app.state.word.BackPointIndex; }
  bool Tip() const { return form->Picture7[6].Visible(); }
  bool Done() const { return form->Picture7[2].Visible(); }

  platform::FakeInterfaceSounds sounds;
  std::size_t seen = 0;
};

TEST_F(FreeSpellingView, ALaterWordTypedFirstTakesThePointerAndSpaceUncoversIt) {
  Open();
  // Tokens: I, " ", have, " ", a, " ", pen, "."
  EXPECT_EQ(Pointed(), 1);
  for (long i : {1, 3, 5, 7}) EXPECT_TRUE(spelling().Covered(i)) << i;
  for (long i : {2, 4, 6, 8}) EXPECT_FALSE(spelling().Covered(i)) << i;
  Type("PEN");
  EXPECT_EQ(Pointed(), 7);
  EXPECT_TRUE(Tip());
  EXPECT_TRUE(spelling().Covered(7));  // covered until accepted
  Heard();
  Type(" ");
  EXPECT_FALSE(spelling().Covered(7));
  EXPECT_EQ(form->BackLabel[7].ForeColor(), ui::kBlack);
  EXPECT_EQ(form->BackLabel[7].BackColor(), form->AllWordTextPicture.BackColor());
  EXPECT_EQ(Heard(), std::vector<std::string>{"WordRight.wav"});
  // The Space never stays in the box; the pointer is on the first word.
  EXPECT_EQ(form->BackText.Text(), "");
  EXPECT_EQ(Pointed(), 1);
  EXPECT_FALSE(spelling().BackPointMode);
}

TEST_F(FreeSpellingView, AnExactMatchBeatsAnEarlierWordThatOnlyBeginsWithTheText) {
  Open({Record(SpacedSentence({"an", "a", "apple"}), "一", "1", "2")});
  Type("a");
  EXPECT_EQ(Pointed(), 3);
  Type("n");
  EXPECT_EQ(Pointed(), 1);
  // Nothing matches: the pointer stays.
  Type("x");
  EXPECT_EQ(Pointed(), 1);
}

TEST_F(FreeSpellingView, AWrongAttemptSelectsTheWrongPartAndCostsOnlyInATest) {
  const struct {
    int test;
    const char* typed;
    const char* box;
    int sel_start, sel_length;
    long wnt;
    const char* score;
  } cases[] = {
      {0, "hellp,", "hellp", 4, 1, 4, "100"},
      {1, "hellp ", "hellp", 4, 1, 4, "95"},  // seven words: 5 points
  };
  for (const auto& c : cases) {
    app.state.mode.WriteTestMode = c.test;
    Open({Record(SpacedSentence({"hello", "my", "old", "friend", "how", "are", "you"}), "一", "1",
                 "2")});
    Heard();
    Type(c.typed);
    EXPECT_EQ(form->BackText.Text(), c.box) << c.typed;
    EXPECT_EQ(form->BackText.SelStart(), c.sel_start) << c.typed;
    EXPECT_EQ(form->BackText.SelLength(), c.sel_length) << c.typed;
    EXPECT_EQ(form->WrongCountLabel.Caption(), "1") << c.typed;
    EXPECT_EQ(app.state.word.wnt, c.wnt) << c.typed;
    EXPECT_EQ(form->SenFractionLabel.Caption(), c.score) << c.typed;
    const auto heard = Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Wrong.wav"), heard.end()) << c.typed;
  }
  // Shorter than the word: not judged, the blank stays.
  app.state.mode.WriteTestMode = 0;
  Open({Record(SpacedSentence({"cat"}), "猫", "1", "2")});
  Type("ca ");
  EXPECT_EQ(form->BackText.Text(), "ca ");
  EXPECT_EQ(form->WrongCountLabel.Caption(), "0");
}

// A sentence typed as it is written, commas, full stops, semicolons and
// colons with their words: in a test nothing is charged, and every word is uncovered.
TEST_F(FreeSpellingView, ASentenceTypedAsWrittenCostsNothing) {
  app.state.mode.WriteTestMode = 1;
  Open({Record({Word("Yes"), ",", " ", Word("it"), " ", Word("is"), ";", " ", Word("go"), ":", " ",
                Word("Go"), "!"},
               "是的", "1", "2")});
  Heard();
  Type("Yes, it is; go: Go! ");
  EXPECT_EQ(form->WrongCountLabel.Caption(), "0");
  EXPECT_EQ(form->SenFractionLabel.Caption(), "100");
  const auto heard = Heard();
  EXPECT_EQ(std::find(heard.begin(), heard.end(), "Wrong.wav"), heard.end());
  EXPECT_TRUE(Done()) << "a word is still covered";
}

TEST_F(FreeSpellingView, ASentenceEndsEvenWhenTheCoverColourIsTheBackground) {
  Open({Record(SpacedSentence({"Tom", "is", "here"}), "一", "1", "2")});
  form->Label1[220].SetBackColor(form->AllWordTextPicture.BackColor());
  spelling().BackToRest();
  for (const char* word : {"here", "tom"}) {
    Type(word);
    Type(" ");
  }
  EXPECT_FALSE(Done());
  Type("is");
  Type(" ");
  EXPECT_TRUE(Done());
  EXPECT_EQ(Pointed(), app.state.sentence.SenWordCount + 1);
  EXPECT_EQ(form->Label1[64].Caption(),
            "句子拼写完成，当前句为最后一句，按空格键将返回首句，按F12键可以重做");
  // Typing into a finished sentence judges nothing.
  Type("x,");
  EXPECT_EQ(form->WrongCountLabel.Caption(), "0");
}

TEST_F(FreeSpellingView, TheCompletionPromptIsWordedByTheLastInput) {
  using writing::BackCompletionText;
  EXPECT_EQ(BackCompletionText(1, false, ""),
            "句子填写完成，请继续点击“填写”按钮进入下一句，或点击“重置”按钮重做当前句子");
  EXPECT_EQ(BackCompletionText(5, true, "进入下一课"),
            "句子提示完成，当前句为最后一句，继续按F6键将进入下一课，按F12键可以重做");
  EXPECT_EQ(BackCompletionText(4, true, "返回首句"),
            "句子填写完成，当前句为最后一句，继续按方向键右将返回首句，按住方向键左可以重做");
  EXPECT_EQ(BackCompletionText(2, false, ""), BackCompletionText(0, false, ""));
  EXPECT_EQ(BackCompletionText(9, false, ""),
            "句子提示完成，请点击页面空白处进入下一句，或点击“重置”按钮重做当前句子");
}

TEST_F(FreeSpellingView, ASentenceWithoutWordsCompletesAtOnce) {
  Open({Record({"123", "."}, "一", "1", "2"), Record(SpacedSentence({"go"}), "去", "3", "4")});
  EXPECT_TRUE(Done());
  EXPECT_EQ(Pointed(), app.state.sentence.SenWordCount + 1);
  // The pointer moves find nothing to point at and stay in the sentence.
  spelling().OrderPointBack();
  spelling().OrderPointNext();
  spelling().OrderPointNext();
  EXPECT_LE(Pointed(), app.state.sentence.SenWordCount + 1);
}

TEST_F(FreeSpellingView, AHundredWordSentenceTakesItsLastWordFirst) {
  std::vector<std::string> words;
  for (int i = 0; i < 99; ++i)
    words.push_back("w" + std::string(1, static_cast<char>('a' + i % 26)));
  words.push_back("last");
  Open({Record(SpacedSentence(words), "一", "1", "2")});
  ASSERT_EQ(app.state.sentence.SenWordCount, 200);
  Type("last");
  EXPECT_EQ(Pointed(), 199);
  Type(" ");
  EXPECT_FALSE(spelling().Covered(199));
  EXPECT_EQ(Pointed(), 1);
}

TEST_F(FreeSpellingView, ThePointerMovesOverCoveredWordsOnly) {
  Open({Record(SpacedSentence({"one", "two", "three", "four"}), "一", "1", "2")});
  // Tokens 1 3 5 7 are words, 8 the full stop. The first press only shows.
  spelling().OrderPointNext();
  EXPECT_EQ(Pointed(), 1);
  EXPECT_TRUE(form->Picture7[24].Visible());
  EXPECT_TRUE(spelling().BackPointMode);
  spelling().OrderPointNext();
  EXPECT_EQ(Pointed(), 3);
  // Pointed order: "two" is the target, whatever else is typed.
  Type("two");
  Type(" ");  // accepted: back to free order, the pointer hidden at word 1
  EXPECT_FALSE(spelling().BackPointMode);
  EXPECT_FALSE(form->Picture7[24].Visible());
  spelling().OrderPointNext();
  EXPECT_EQ(Pointed(), 1);
  spelling().OrderPointNext();
  EXPECT_EQ(Pointed(), 5);  // "two" is uncovered: skipped
  spelling().OrderPointNext();
  EXPECT_EQ(Pointed(), 7);
  // At SenWordCount - 1 or later Right does nothing.
  spelling().OrderPointNext();
  EXPECT_EQ(Pointed(), 7);
  spelling().OrderPointBack();
  EXPECT_EQ(Pointed(), 5);
  spelling().OrderPointBack();
  EXPECT_EQ(Pointed(), 1);
  spelling().OrderPointBack();
  EXPECT_EQ(Pointed(), 1);
}

TEST_F(FreeSpellingView, ClicksOnTheBoxFillInPracticeAndAreRefusedInATest) {
  Open();
  form->BackText.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(form->BackText.Text(), "I");
  EXPECT_TRUE(Tip());
  EXPECT_EQ(form->Label1[73].Caption(), "继续点击进入下一词，点击右侧图标可以重写");
  form->BackText.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_FALSE(spelling().Covered(1));
  EXPECT_EQ(Pointed(), 3);

  app.state.mode.WriteTestMode = 1;
  Go(1);
  const auto before = dialogs.shown.size();
  form->BackText.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ASSERT_EQ(dialogs.shown.size(), before + 1);
  EXPECT_EQ(dialogs.shown.back().text, "测试模式下请使用键盘进行输入");
  EXPECT_EQ(form->BackText.Text(), "");
  EXPECT_TRUE(spelling().Covered(1));
}

TEST_F(FreeSpellingView, WordClicksPointCoverAgainAndTheResetStartsOver) {
  Open();
  form->BackLabel[5].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(Pointed(), 5);
  EXPECT_TRUE(spelling().BackPointMode);
  EXPECT_EQ(form->Label1[62].Caption(), "在此输入指定的单词：");
  // Pointed order: the typed text does not move the pointer.
  Type("I");
  EXPECT_EQ(Pointed(), 5);
  form->BackText.SetText("");
  Type("a");
  Type(" ");
  EXPECT_FALSE(spelling().Covered(5));
  // A right click covers it again and takes the finished state away.
  form->BackLabel[5].RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_TRUE(spelling().Covered(5));
  form->BackLabel[6].RaiseMouseUp(ui::kRightButton, 0, 0, 0);  // a blank: nothing
  EXPECT_FALSE(spelling().Covered(6));
  // The reset: everything covered, the counters fresh, no replay.
  Type("pen");
  Type(" ");
  form->WrongCountLabel.SetCaption("3");
  form->SenFractionLabel.SetCaption("40");
  ClearCalls();
  form->BackModeCommand[5].Click();
  for (long i : {1, 3, 5, 7}) EXPECT_TRUE(spelling().Covered(i)) << i;
  EXPECT_EQ(form->WrongCountLabel.Caption(), "0");
  EXPECT_EQ(form->SenFractionLabel.Caption(), "100");
  EXPECT_EQ(Plays(), 0);
  EXPECT_EQ(Pointed(), 1);
}

TEST_F(FreeSpellingView, TheHintPanelStaysUnderAClickedWordUntilTheBoxIsUsed) {
  Open();
  ui::PictureBox& panel = form->WordCuePicture;
  const ui::Label& word = form->BackLabel[3];
  const auto under_word = [&] {
    return std::make_pair(form->BackModePicture.Left() + word.Left(),
                          word.Top() + word.Height() + 1105);
  };
  const auto at = [&] { return std::make_pair(panel.Left(), panel.Top()); };
  // A key typed before the clicks: the learner worked from the keyboard.
  app.modes.Form_KeyDown('I');
  form->BackLabel[3].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ASSERT_TRUE(panel.Visible());
  EXPECT_EQ(at(), under_word());
  // The same word again: its next hint, the panel where it was.
  form->BackLabel[3].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(form->Label1[62].Caption(), "在此输入指定的单词：");
  EXPECT_NE(form->CueChineseLabel.Caption(), "(F1)");
  EXPECT_EQ(at(), under_word());
  // A letter typed into the box, which the panel covers there: the panel
  // goes under the box, so that the letters stay in view.
  const auto under_box = [&] {
    const ui::PictureBox& box_panel = form->Picture7[3];
    return std::make_pair(
        form->BackModePicture.Left() + box_panel.Left() + form->BackText.Left() - 15,
        form->BackModePicture.Top() + box_panel.Top() + box_panel.Height() + 15);
  };
  ASSERT_NE(under_word(), under_box());
  Type("p");
  ASSERT_TRUE(panel.Visible());
  EXPECT_EQ(at(), under_box());
  // Clicked again, then a right click on the box: under the box too.
  form->BackLabel[3].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(at(), under_word());
  form->BackText.RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(at(), under_box());
}

TEST_F(FreeSpellingView, CtrlOnAnUncoveredWordMarksTheSentenceAndEitherButtonReads) {
  Open();
  Type("I");
  Type(" ");
  ASSERT_FALSE(spelling().Covered(1));
  const auto key = [this] { return lesson::HasFinalKeyMark(app.lesson.Record(1)); };
  // The held-key flag alone does not mark; the click's own Ctrl does.
  app.state.keys.AllSetWord = true;
  form->BackLabel[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_FALSE(key());
  app.state.keys.AllSetWord = false;
  form->BackLabel[1].RaiseMouseUp(ui::kLeftButton, ui::kCtrlMask, 0, 0);
  EXPECT_TRUE(key());
  form->BackLabel[1].RaiseMouseUp(ui::kLeftButton, ui::kCtrlMask, 0, 0);
  EXPECT_FALSE(key());
  // 朗读 reads the sentence on a release of either button.
  for (int button : {ui::kLeftButton, ui::kRightButton}) {
    ClearCalls();
    form->BackModeCommand[3].RaiseMouseUp(button, 0, 0, 0);
    EXPECT_EQ(Plays(), 1) << button;
  }
}

TEST_F(FreeSpellingView, HoldingTheHintButtonShowsEveryCoveredWord) {
  Open();
  ui::CommandButton& hint = form->BackModeCommand[4];
  hint.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  clock.Advance(299);
  EXPECT_NE(form->BackLabel[3].ForeColor(), ui::kBlack);
  clock.Advance(2);
  for (long i : {1, 3, 5, 7}) EXPECT_EQ(form->BackLabel[i].ForeColor(), ui::kBlack) << i;
  hint.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_TRUE(spelling().BackPointMode);
  EXPECT_EQ(app.state.keys.InputStyle, 3);
  // The next accepted word covers the letters again.
  Type("I");
  Type(" ");
  for (long i : {3, 5, 7}) EXPECT_NE(form->BackLabel[i].ForeColor(), ui::kBlack) << i;
}

TEST_F(FreeSpellingView, AFinishedSentenceMovesOnFromThePanelAndTheBox) {
  Open();
  for (const char* w : {"I", "have", "a", "pen"}) {
    Type(w);
    Type(" ");
  }
  ASSERT_TRUE(Done());
  EXPECT_EQ(form->Label1[64].Caption(), "句子拼写完成，请按空格键进入下一句，或按F12键重做");
  form->BackModePicture.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_FALSE(Done());
  EXPECT_EQ(Pointed(), 1);
}

}  // namespace
