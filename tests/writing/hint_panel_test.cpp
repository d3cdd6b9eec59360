// The hint panel: its rows' two states, the two orders, the width rule,
// the next-hint step, and what each hint action costs.

#include "writing/hint_panel.h"

#include <gtest/gtest.h>

#include "dictation_world.h"

namespace writing_test {
namespace {

using ui::key::kF1, ui::key::kF2, ui::key::kF3, ui::key::kF4, ui::key::kF5, ui::key::kF6;

// Each test starts with a one-sentence lesson of three words and no blanks between them, so token
// numbers 1, 2 and 3 are the words themselves and 4 is the first number outside the sentence.
// Other token lists would shift the indexes the tests set by hand.
struct HintPanel : DictationWorld {
  void SetUp() override { Open(Lesson({Record({Word("Go"), Word("student"), Word("now")})})); }
  writing::HintPanel& hints() { return app().hints; }
};

// The phonetics and word rows are filled first, so the reset has a changed font and real text to
// undo.
TEST_F(HintPanel, ResetWritesTheFivePlaceholdersInGreyArialNine) {
  hints().SetCuePronLabel();
  hints().SetCueWordTextLabel();
  hints().SetCueStart();
  hints().SetCueStart();  // a second reset changes nothing
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Row(k).Caption(), "(F" + std::to_string(k) + ")");
    EXPECT_EQ(Row(k).ForeColor(), ui::Rgb(30, 30, 30));
    EXPECT_EQ(Row(k).Font().name, "Arial");
    EXPECT_EQ(Row(k).Font().size, 9);
    EXPECT_FALSE(Row(k).Font().bold);
    EXPECT_FALSE(hints().RowShown(k));
  }
}

TEST_F(HintPanel, LettersGrowAndWrapAndTheRowClickGivesOneLetter) {
  // The index must be set before LoadServedWord, which returns false when it points outside the
  // sentence.
  st().word.HintWordIndex = 1;  // "Go", headword "go": the letters as the sentence writes them
  ASSERT_TRUE(hints().LoadServedWord())
      << st().sentence.SenWordCount << " " << st().word.HintWordIndex;
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    hints().GiveHint(writing::kLetters);
    shown.push_back(Row(2).Caption());
  }
  // "Go" has two letters, so the third hint has nothing left to add and starts again at the first.
  EXPECT_EQ(shown, (std::vector<std::string>{"G", "Go", "G"}));
  EXPECT_EQ(Row(2).Font().size, 12);
  st().word.HintWordIndex = 2;
  ASSERT_TRUE(hints().LoadServedWord());
  // SetCueFristLabel shows as many letters as wnt says: 3 gives "stu". The row click then gives
  // "s", whatever wnt allowed before.
  st().word.wnt = 3;
  hints().SetCueFristLabel();
  EXPECT_EQ(Row(2).Caption(), "stu");
  hints().CueFristLabel_Click();
  EXPECT_EQ(Row(2).Caption(), "s");
}

TEST_F(HintPanel, PhoneticsShownThenResetIsArialNotBold) {
  hints().SetCuePronLabel();
  EXPECT_EQ(Row(4).Font().name, "pron");
  EXPECT_TRUE(Row(4).Font().bold);
  // With the row already shown, the F4 action takes it back to the placeholder's font, which must
  // lose both the phonetic face and the bold.
  hints().CuePronLabelF4();
  EXPECT_EQ(Row(4).Font().name, "Arial");
  EXPECT_FALSE(Row(4).Font().bold);
}

TEST_F(HintPanel, TheSecondOrderGivesReadingFirstAndTheSixthStepFinishesTheWord) {
  st().reading.CueOrderMode = 2;
  // The mode is set first, so that the rows are laid out by the second order.
  hints().WriteCueOrder();
  // Reading, letters, phonetics, meaning and word, one per F6.
  const int expected[] = {3, 2, 4, 1, 5};
  for (int step = 0; step < 5; ++step) {
    Press(kF6);
    for (int k = 1; k <= 5; ++k) {
      // Hints add up: a row counts as shown if its number is among the steps taken so far. After
      // the second press rows 3 and 2 are shown, and 4, 1 and 5 are not yet.
      bool shown_yet = false;
      for (int s = 0; s <= step; ++s) shown_yet = shown_yet || expected[s] == k;
      EXPECT_EQ(hints().RowShown(k), shown_yet) << "step " << step << " row " << k;
    }
  }
  // The rows stand in the order's places.
  EXPECT_LT(f().CueOrderPicture[3].Top(), f().CueOrderPicture[2].Top());
  EXPECT_LT(f().CueOrderPicture[4].Top(), f().CueOrderPicture[1].Top());
  // The fifth press shows the whole word but leaves the box on it; only the next press moves on.
  EXPECT_EQ(st().word.DictationWordIndex, 1);
  Press(kF6);  // practice: the word is filled in, the box moves on
  EXPECT_EQ(st().word.DictationWordIndex, 2);
  EXPECT_FALSE(Hidden(1));
}

TEST_F(HintPanel, ALongMeaningWidensThePanelAndEverythingFollows) {
  f().WordChineseTextLabel.SetCaption(std::string(60, 'm'));
  hints().SetCueChineseLabel();
  hints().SetCueWidth();
  const ui::Label& meaning = Row(1);
  // The row ends 185 past its label's right edge, and the panel 15 past the row, so the text's
  // width decides everything else.
  const double rowWidth = meaning.Left() + meaning.Width() + 185;
  EXPECT_DOUBLE_EQ(f().WordCuePicture.Width(), f().CueOrderPicture[1].Left() + rowWidth + 15);
  EXPECT_DOUBLE_EQ(f().Shape1.Width(), f().WordCuePicture.Width());
  EXPECT_DOUBLE_EQ(f().WordCueImage[5].Width(), f().WordCuePicture.Width());
  // A fresh panel for the next word narrows again.
  hints().ResetCuePanel(2);
  EXPECT_DOUBLE_EQ(f().WordCuePicture.Width(), 1935);
}

TEST_F(HintPanel, APanelAtTheRightEdgeMovesLeftInsideTheWindow) {
  f().WordCuePicture.SetLeft(f().Width() - 100);
  hints().KeepInside();
  // The panel's right edge, not its left, is held 180 inside the window: a panel 1935 wide ends up
  // at the window's width less 2115.
  EXPECT_DOUBLE_EQ(f().WordCuePicture.Left() + f().WordCuePicture.Width(), f().Width() - 180);
}

// What each action costs, by the sentence's words to spell.
TEST_F(HintPanel, ChargesByBand) {
  struct Case {
    long words;
    // The counts sit on both sides of each band's edge: up to 5 words, 6 to 10, and 11 or more.
    // Shorter sentences pay more for each action.
    long hint, word, answer, wrong;
  } cases[] = {{5, 3, 15, 70, 10}, {6, 2, 10, 50, 5}, {10, 2, 10, 50, 5}, {11, 1, 5, 30, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    st().sentence.SenLetterWordCount = c.words;
    // Counters are reset before each charge, so every cost is measured alone, as the drop from
    // 100.
    auto cost = [&](auto charge) {
      app().scoring.ResetCounters();
      charge();
      return 100 - app().scoring.Score();
    };
    EXPECT_EQ(cost([&] { hints().ChargeHint(); }), c.hint);
    EXPECT_EQ(cost([&] { hints().ChargeWordHint(); }), c.word);
    EXPECT_EQ(cost([&] { hints().SetShowEnglish(); }), c.answer);
    EXPECT_EQ(cost([&] { app().scoring.ChargeWrong(); }), c.wrong);
  }
  // No floor: the score goes below 0 and says so.
  st().sentence.SenLetterWordCount = 5;
  app().scoring.ResetCounters();
  hints().SetShowEnglish();
  hints().SetShowEnglish();
  // Two answers at 70 points each: 100 - 70 - 70 = -40. Each one also counts as a word hint.
  EXPECT_EQ(Score(), "-40");
  EXPECT_EQ(f().WordCueCountLabel.Caption(), "2");
}

// The charge table: which actions cost what, in practice and in a test.
TEST_F(HintPanel, ChargeTable) {
  struct Case {
    const char* action;
    int test;
    // These are numbers of hints, not points. The hint button counts one more than F6 in both
    // modes, while a click on row 5 in a test goes to the word count, not the hint count.
    int hints, words;  // NextCueCountLabel, WordCueCountLabel afterwards
  } cases[] = {
      {"F1", 0, 1, 0},          {"F1", 1, 1, 0},
      {"F5", 0, 0, 1},          {"F6", 0, 0, 0},
      {"F6", 1, 1, 0},          {"hint button", 0, 1, 0},
      {"hint button", 1, 2, 0}, {"row 1 click", 0, 0, 0},
      {"row 1 click", 1, 1, 0}, {"row 5 click", 0, 0, 0},
      {"row 5 click", 1, 0, 1}, {"auto", 0, 0, 0},
      {"text click", 1, 0, 0},  {"reading click", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + (c.test ? " test" : " practice"));
    st().mode.WriteTestMode = c.test;
    // The view is reset for each case after the mode is set, so no count or shown row carries over
    // from the case before.
    app().dictation.WriteToRest();
    const std::string action = c.action;
    if (action == "F1") Press(kF1);
    if (action == "F5") Press(kF5);
    if (action == "F6") Press(kF6);
    if (action == "hint button") app().dictation.WriteCueClick(ui::kLeftButton);
    if (action == "row 1 click") hints().WordCueImage_MouseUp(1, ui::kLeftButton);
    if (action == "row 5 click") hints().WordCueImage_MouseUp(5, ui::kLeftButton);
    if (action == "auto") hints().AutoCue();
    if (action == "text click") f().CueWordTextLabel.Click();
    if (action == "reading click") {
      // The reading row's own text shows the row and reads the word again.
      app().playback.Timer25_6.SetEnabled(false);
      f().WordCuePicture.SetVisible(true);
      // The timer was switched off above, so finding it enabled afterwards shows that this click
      // started the reading.
      f().WordReadLabel.Click();
      EXPECT_TRUE(hints().RowShown(3));
      EXPECT_TRUE(app().playback.Timer25_6.Enabled());
    }
    EXPECT_EQ(f().NextCueCountLabel.Caption(), std::to_string(c.hints));
    EXPECT_EQ(f().WordCueCountLabel.Caption(), std::to_string(c.words));
  }
}

TEST_F(HintPanel, AHintForAWordOutsideTheSentenceShowsAndChargesNothing) {
  // One number below the first word, one just past the third, and one far beyond.
  for (long outside : {0L, 4L, 100L}) {
    st().word.HintWordIndex = outside;
    EXPECT_FALSE(hints().LoadServedWord());
    app().scoring.ResetCounters();
    hints().SetClickLabelHints();
    st().word.BackPointIndex = outside;
    // In mode 11 the pointed word is BackPointIndex, so F1 is tried there with the same outside
    // number. The mode goes back to 4 before the next pass.
    st().mode.ModeIndex = 11;
    Press(kF1);
    st().mode.ModeIndex = 4;
    EXPECT_EQ(Score(), "100");
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(hints().RowShown(k));
  }
}

TEST_F(HintPanel, AutomaticHintsRunTenMillisecondsAfterAMoveInPracticeOnly) {
  // The menu item's caption holds the switch's state: offering to turn automatic hints off means
  // that they are on.
  app().form2().Item("OpenAutoCue").SetCaption("关闭自动提示");
  app().form2().Item("CueChinese").SetChecked(true);
  app().form2().Item("CueFrist").SetChecked(true);
  app().dictation.WritWordNext();  // the box onto "student"
  // The hints wait for the clock, so nothing shows until it advances.
  EXPECT_FALSE(hints().RowShown(1));
  run->clock.Advance(10);
  EXPECT_TRUE(hints().RowShown(1));
  EXPECT_EQ(Row(2).Caption(), "s");
  EXPECT_TRUE(f().WordCuePicture.Visible());
  EXPECT_EQ(Score(), "100");
  // In a test nothing is given.
  st().mode.WriteTestMode = 1;
  app().dictation.WritWordNext();
  run->clock.Advance(10);
  // Row 1 was shown for "student", so this also proves that the move to the third word cleared it.
  EXPECT_FALSE(hints().RowShown(1));
}

}  // namespace
}  // namespace writing_test
