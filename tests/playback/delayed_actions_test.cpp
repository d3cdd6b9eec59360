// The one-shot timer family of the main window: every element with its
// owner, interval and creation state, the no-restart rule, and the small
// actions (tips, whole-sentence reveal, the dictation word, back to the
// whole text, the page zoom keys), the press-and-hold buttons of the
// dictations.

#include <functional>
#include <string>
#include <vector>

#include "menus/form2.h"
#include "playback/playback_fixture.h"

namespace playback_test {
namespace {

class Delayed : public Cycle {
 protected:
  // The controls the dictations and the page view add to their panels.
  Delayed() {
    for (int i : {4, 5}) form->WriteModeCommand.LoadOnce(i);
    for (int i : {220, 261, 274, 275}) form->Label1.LoadOnce(i);
    for (int i : {15, 17, 33, 57}) form->Picture7.LoadOnce(i);
    for (int i : {31, 32}) form->ModeShape.LoadOnce(i);
  }
  // Element i of the family, nullptr for the indexes that are never used.
  ui::Timer* Element(int i) {
    auto& h = app.modes.Holds;
    auto& p = app.playback;
    switch (i) {
      case 0:
        return &h.Timer25_0;
      case 1:
        return &app.sentence.Timer25_1;
      case 3:
        return &h.Timer25_3;
      case 4:
        return &app.modes.Timer25_4;
      case 5:
        return &app.video.Timer25_5;
      case 6:
        return &p.Timer25_6;
      case 7:
        return &app.sentence.Timer25_7;
      case 8:
        return &h.Timer25_8;
      case 9:
        return &app.words.Timer25_9;
      case 10:
        return &p.Timer25_10;
      case 11:
        return &p.Timer25_11;
      case 12:
        return &p.Timer25_12;
      case 13:
        return &app.reading.list.IconTimer;
      case 14:
        return &app.reading.list.HoverTimer;
      case 15:
        return &h.Timer25_15;
      case 16:
        return &h.Timer25_16;
      case 17:
        return &h.Timer25_17;
      case 18:
        return &h.Timer25_18;
      case 20:
        return &app.study.Timer25_20;
      case 21:
        return &app.study.Timer25_21;
      case 22:
        return &app.reading.Timer25_22;
      case 23:
        return &app.video.Timer25_23;
      case 26:
        return &app.reading.Timer25_26;
      case 27:
        return &p.Timer25_27;
      case 28:
        return &app.sentence.Timer25_28;
      case 29:
        return &p.Timer25_29;
      case 30:
        return &p.Timer25_30;
      case 31:
        return &p.Timer25_31;
      case 32:
        return &h.Timer25_32;
      case 33:
        return &h.Timer25_33;
      case 34:
        return &h.Timer25_34;
      case 35:
        return &app.reading.Timer25_35;
      case 36:
        return &h.Timer25_36;
      case 37:
        return &app.layout.Timer25_37;
      case 38:
        return &app.layout.Timer25_38;
      default:
        return nullptr;
    }
  }
};

struct Row {
  int index;
  ui::Millis interval;
  bool repeating;
};

// The interval each element is made with (26 has no action of its own).
const std::vector<Row> kTable = {
    {0, 300, false},   {1, 200, false},   {3, 300, false},   {4, 1000, false}, {5, 2000, false},
    {6, 10, false},    {7, 1500, false},  {8, 150, false},   {9, 300, false},  {10, 250, false},
    {11, 2000, false}, {12, 2000, false}, {13, 150, false},  {14, 250, false}, {15, 30, true},
    {16, 30, true},    {17, 300, false},  {18, 300, false},  {20, 1000, true}, {21, 1000, true},
    {22, 300, false},  {23, 850, false},  {26, 300, false},  {27, 500, false}, {28, 400, false},
    {29, 400, false},  {30, 800, true},   {31, 1000, false}, {32, 300, false}, {33, 50, true},
    {34, 300, false},  {35, 300, false},  {36, 50, true},    {37, 200, false}, {38, 200, false}};

TEST_F(Delayed, EveryElementHasItsIntervalOnlyTheClocksRunAtCreation) {
  std::vector<int> listed;
  for (const Row& row : kTable) listed.push_back(row.index);
  for (int i = 0; i <= 38; ++i) {
    ui::Timer* t = Element(i);
    const bool in_table = std::find(listed.begin(), listed.end(), i) != listed.end();
    EXPECT_EQ(t != nullptr, in_table) << "element " << i;
  }
  for (const Row& row : kTable) {
    ui::Timer& t = *Element(row.index);
    EXPECT_EQ(t.Interval(), row.interval) << "element " << row.index;
    // The listening clock waits for the first sentence the player plays.
    EXPECT_EQ(t.Enabled(), row.index == 20) << "element " << row.index;
  }
}

TEST_F(Delayed, AOneShotFiresOnceAtItsFirstStartAndASecondStartDoesNotDelayIt) {
  OpenLesson(2);
  app.state.slots.TM[14] = "0";  // no Chinese reading after a pause
  for (const Row& row : kTable) {
    // The word-browse pauses go on into the loop of word browse, which
    // starts them again; their own tests are with word browse.
    if (row.repeating || row.index == 11 || row.index == 12) continue;
    ui::Timer& t = *Element(row.index);
    t.SetEnabled(false);
    t.SetEnabled(true);
    clock.Advance(row.interval - 1);
    t.SetEnabled(true);  // no restart
    EXPECT_TRUE(t.Enabled()) << "element " << row.index;
    clock.Advance(1);
    EXPECT_FALSE(t.Enabled()) << "element " << row.index << " fired and switched itself off";
  }
}

// The procedures that start an element leave a countdown under way as it
// is: a second start just before the element is due does not put it off.
TEST_F(Delayed, TheStartersLeaveARunningCountdownAsItIs) {
  OpenLesson(1);
  app.state.slots.TM[14] = "0";
  ASSERT_TRUE(form->AllWordTextLabel.Exists(1));
  const struct {
    const char* starter;
    ui::Timer* timer;
    std::function<void()> start;
  } cases[] = {
      {"the return tip", &app.sentence.Timer25_7, [&] { app.words.ShowReturnTip(); }},
      {"the previous-word stand-in", &app.modes.Timer25_4,
       [&] { app.fillIn.Command7_MouseUp(3, ui::kLeftButton); }},
      {"the first sentence", &app.playback.Timer25_27, [&] { app.playback.SenFrist(); }},
      {"a press on a word", &app.reading.Timer25_35,
       [&] { app.reading.AllWordTextLabel_MouseDown(1, ui::kLeftButton, 0); }},
      {"a press on a page region", &app.reading.Timer25_35,
       [&] { app.reading.PictureClickLabel_MouseDown(1, ui::kLeftButton, 0, 0, 0); }},
      {"the sentence park", &app.playback.Timer19, [&] { app.playback.StartTimer19(); }},
      {"a listen-and-pick word heard again", &app.playback.Timer25_29,
       [&] {
         app.state.mode.ModeIndex = 8;
         app.state.word.ClickWordRead = true;
         app.playback.WordSoundEnded(playback::WordEnd::kDevice);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    c.timer->SetEnabled(false);
    c.start();
    ASSERT_TRUE(c.timer->Enabled());
    clock.Advance(c.timer->Interval() - 1);
    c.start();
    clock.Advance(1);
    EXPECT_FALSE(c.timer->Enabled()) << "fired at its first start's time";
  }
}

// The wait for a downloaded sound ends with the next lesson load: it never
// plays a later lesson's sound for the lesson it was started for.
TEST_F(Delayed, ALessonLoadEndsTheWaitForADownloadedSound) {
  app.playback.Timer25_30.SetEnabled(true);
  OpenLesson(2);  // a lesson whose sound is there
  EXPECT_FALSE(app.playback.Timer25_30.Enabled());
}

// ---- The next-lesson tip ------------------------------------------------------

TEST_F(Delayed, TheNextLessonTipGoesOneAndAHalfSecondsAfterItFirstShowed) {
  OpenLesson(2);
  ui::PictureBox& tip = form->Picture7[17];
  app.sentence.ShowLastSentenceTip(17);
  EXPECT_TRUE(tip.Visible());
  clock.Advance(1000);
  app.sentence.ShowLastSentenceTip(17);  // a second move over the button
  clock.Advance(500);
  EXPECT_FALSE(tip.Visible());
  // The pointer resting on the tip keeps it; the first move over the study
  // area then takes it away.
  app.sentence.ShowLastSentenceTip(17);
  app.sentence.KeepLastSentenceTip();
  clock.Advance(3000);
  EXPECT_TRUE(tip.Visible());
  app.sentence.StudyAreaMove();
  EXPECT_FALSE(tip.Visible());
  // The video's last-sentence tip goes with the same timer.
  app.video.ShowLastSentenceTip();
  EXPECT_TRUE(form->Picture7[15].Visible());
  clock.Advance(1500);
  EXPECT_FALSE(form->Picture7[15].Visible());
}

TEST_F(Delayed, ASentenceChangeToTheLastSentenceShowsTheTipBriefly) {
  OpenLesson(2);
  app.state.sentence.f = 3;
  app.sentence.GoToSentence();
  ASSERT_FALSE(form->SenNextCommand.Enabled());
  EXPECT_TRUE(form->Picture7[17].Visible());
  clock.Advance(1500);
  EXPECT_FALSE(form->Picture7[17].Visible());
}

// ---- Listen and pick: the whole sentence ---------------------------------------

TEST_F(Delayed, AHeldPressRevealsTheWholeSentenceOnlyInListenAndPick) {
  OpenLesson(8);
  app.state.slots.TM[27] = "0";
  ASSERT_GE(app.state.sentence.SenWordCount, 1);
  ui::Label& word = form->ClickWordLabel.LoadOnce(1);
  const ui::Color page = form->AllWordTextPicture.BackColor();
  auto& pick = app.listenPick;
  // Released before 400 ms: the click reveals its word, nothing more.
  pick.ClickWordLabel_MouseDown(1, ui::kLeftButton);
  clock.Advance(399);
  pick.ClickWordLabel_MouseUp(1, ui::kLeftButton);
  clock.Advance(100);
  EXPECT_EQ(word.BackColor(), page);
  EXPECT_FALSE(app.sentence.Timer25_28.Enabled());
  // Held 400 ms on a masked sentence: every word shows, with the prompt.
  pick.ClickModeRest();
  pick.ClickWordLabel_MouseDown(1, ui::kLeftButton);
  clock.Advance(400);
  EXPECT_EQ(word.BackColor(), page);
  EXPECT_EQ(word.ForeColor(), 0u);
  EXPECT_TRUE(form->Picture7[57].Visible());
  EXPECT_EQ(form->Label1[261].Caption(), "点击页面空白处可以进入下一句");
  // When everything is shown the same hold masks the words again.
  pick.ClickWordLabel_MouseDown(1, ui::kLeftButton);
  clock.Advance(400);
  EXPECT_TRUE(pick.IsMasked(1));
  // Style "1": a double click, 200 ms later; another mode by then: nothing.
  app.state.slots.TM[27] = "1";
  pick.ClickWordLabel_DblClick(1);
  app.state.mode.ModeIndex = 1;
  clock.Advance(200);
  EXPECT_TRUE(pick.IsMasked(1));
}

// ---- The dictation word as the look-up word --------------------------------------

TEST_F(Delayed, TheWordUnderTheSpellingBoxBecomesTheLookUpWord) {
  OpenLesson(2, {Record({Word("one"), Word("more")}, "一", "1", "2"),
                 Record({Word("two"), Word("words")}, "二", "3", "4.5")});
  app.state.reading.AutoCueMode = "0";
  app.state.mode.ModeIndex = 4;
  app.state.sentence.f = 2;
  app.sentence.GoToSentence();
  app.state.word.DictationWordIndex = 2;
  app.state.word.CurrentWord = "before";
  clock.Advance(300);
  EXPECT_EQ(app.state.word.CurrentWord, "words");
  EXPECT_EQ(app.state.word.HintWordIndex, 2);
  // A place that is no word of the sentence changes nothing.
  app.state.word.CurrentWord = "before";
  app.state.word.DictationWordIndex = 7;
  app.sentence.GoToSentence();
  clock.Advance(300);
  EXPECT_EQ(app.state.word.CurrentWord, "before");
  // With automatic hints it is not started.
  app.state.reading.AutoCueMode = "1";
  app.sentence.GoToSentence();
  EXPECT_FALSE(app.words.Timer25_9.Enabled());
}

// ---- Back to the whole text ------------------------------------------------------

TEST_F(Delayed, KeySentencesAskedForALessonWithoutThemGoBackToTheWholeText) {
  OpenLesson(1);
  menus::Form2& m = app.form2();
  m.Item("ShowTextMode", 0).SetChecked(false);
  m.Item("ShowTextMode", 1).SetChecked(true);
  m.Item("ShowKeySen").SetEnabled(false);
  m.Item("SetKeySen").SetEnabled(false);
  EXPECT_FALSE(app.lesson.ShowKeySen());
  clock.Advance(300);
  EXPECT_EQ(app.state.mode.ShowLessonMode, 0);
  EXPECT_TRUE(m.Item("ShowTextMode", 0).Checked());
  EXPECT_FALSE(m.Item("ShowTextMode", 1).Checked());
  EXPECT_TRUE(m.Item("ShowKeySen").Enabled());
  EXPECT_TRUE(m.Item("SetKeySen").Enabled());
}

// ---- Press-and-hold buttons ----------------------------------------------------------

class Holds : public Delayed {
 protected:
  Holds() {
    auto& s = app.modes.Holds.steps;
    s.WriteNextText = [this] { ++nextLetters; };
    s.WriteBackText = [this] { ++deletions; };
    s.WriteCueMode = [this] { ++wholeAnswers; };
    s.WriteCueClick = [this](int) { ++hints; };
    // Three hidden words; the fill-in button goes off after the last.
    s.WritWordNext = [this] {
      if (hidden > 0 && --hidden == 0) form->WriteCommand[5].SetEnabled(false);
      if (!app.state.keys.WordStepHeld) ++hintStarts;  // a step outside a hold starts hints
    };
    s.WritWordBack = [this] {
      if (--position <= 1) form->WriteCommand[6].SetEnabled(false);
    };
    app.modes.calls.StartAutoHints = [this] { ++autoHints; };
  }
  modes::HoldButtons& H() { return app.modes.Holds; }

  int nextLetters = 0, deletions = 0, wholeAnswers = 0, hints = 0, hintStarts = 0, autoHints = 0;
  int hidden = 3, position = 4;
};

TEST_F(Holds, TheSentenceDictationStepsOnceOnAClickAndRepeatsWhileHeld) {
  H().WriteModeCommand_MouseDown(5);
  H().WriteModeCommand_MouseUp(5);
  EXPECT_EQ(nextLetters, 1);
  // Held 600 ms: 300 ms, then one step every 30 ms, and the release's own.
  H().WriteModeCommand_MouseDown(5);
  clock.Advance(600);
  H().WriteModeCommand_MouseUp(5);
  EXPECT_EQ(nextLetters, 1 + 10 + 1);
  clock.Advance(300);
  EXPECT_EQ(nextLetters, 12);
  H().WriteModeCommand_MouseDown(4);
  clock.Advance(330);
  H().WriteModeCommand_MouseUp(4);
  EXPECT_EQ(deletions, 2);
}

TEST_F(Holds, HeldFillInFillsWordByWordAndStopsAtTheSentencesEnd) {
  H().WriteCommand_MouseDown(5, ui::kLeftButton);
  clock.Advance(300 + 50 * 5);
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(H().Timer25_33.Enabled());
  EXPECT_FALSE(app.state.keys.WordStepHeld);
  EXPECT_EQ(hintStarts, 0);  // no automatic hint during the hold
  H().WriteCommand_MouseUp(5, ui::kLeftButton);
  EXPECT_TRUE(form->Picture7[33].Visible());
  EXPECT_EQ(hidden, 0);  // the disabled button's release fills nothing
  EXPECT_EQ(app.state.keys.InputStyle, 1);
}

TEST_F(Holds, HeldDeleteGoesBackToTheFirstWordAndStartsItsHintsOnce) {
  app.state.word.wnt = 5;
  H().WriteCommand_MouseDown(6, ui::kLeftButton);
  clock.Advance(300 + 50 * 6);
  EXPECT_EQ(position, 1);
  EXPECT_FALSE(H().Timer25_36.Enabled());
  EXPECT_EQ(autoHints, 1);
  EXPECT_EQ(app.state.word.wnt, 0);
  H().WriteCommand_MouseUp(6, ui::kLeftButton);
  EXPECT_EQ(autoHints, 1);
}

TEST_F(Holds, TheHintShowsTheWholeAnswerWhenHeldAndTheReleaseStillHints) {
  H().WriteCommand_MouseDown(7, ui::kLeftButton);
  clock.Advance(299);
  H().WriteCommand_MouseUp(7, ui::kLeftButton);
  EXPECT_EQ(wholeAnswers, 0);
  EXPECT_EQ(hints, 1);
  H().WriteCommand_MouseDown(7, ui::kLeftButton);
  clock.Advance(300);
  H().WriteCommand_MouseUp(7, ui::kLeftButton);
  EXPECT_EQ(wholeAnswers, 1);
  EXPECT_EQ(hints, 2);
  EXPECT_EQ(app.state.keys.InputStyle, 3);
}

TEST_F(Holds, FreeSpellingsHeldHintShowsEveryMaskedWordInBlack) {
  OpenLesson(11);
  const ui::Color mask = form->Label1[220].BackColor();
  ui::Label& masked = form->BackLabel.LoadOnce(1);
  masked.SetBackColor(mask);
  masked.SetForeColor(mask);
  int penalties = 0;
  H().steps.SetShowEnglish = [&] { ++penalties; };
  H().BackModeCommand_MouseDown(4);
  clock.Advance(300);
  EXPECT_EQ(penalties, 1);
  EXPECT_EQ(masked.ForeColor(), 0u);
}

TEST_F(Holds, FillInMovesOnAFixedTimeAfterThePressEvenAtTheLastSentence) {
  OpenLesson(4);
  form->WriteCommand[4].SetVisible(true);
  H().WriteCommand_MouseDown(4, ui::kLeftButton);
  H().WriteCommand_MouseUp(4, ui::kLeftButton);
  clock.Advance(149);
  EXPECT_EQ(app.state.sentence.f, 1);
  clock.Advance(1);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_FALSE(form->WriteCommand[4].Visible());
  // At the last sentence the first sentence (or the next lesson) instead.
  app.form2().Item("AutoNextLesson").SetChecked(false);
  app.state.sentence.f = 3;
  app.sentence.GoToSentence();
  H().WriteCommand_MouseDown(4, ui::kLeftButton);
  clock.Advance(150);
  EXPECT_EQ(app.state.sentence.f, 1);
}

// A button disabled while it is held still gets its release, so the
// repeat ends there and the release steps no further.
TEST_F(Holds, AButtonDisabledWhileHeldGetsItsReleaseAndStepsNoMore) {
  ui::CommandButton& fill = form->WriteModeCommand[5];
  form->WriteModePicture.SetVisible(true);
  fill.SetVisible(true);
  fill.SetEnabled(true);
  ASSERT_TRUE(fill.TakesInput());
  fill.RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  clock.Advance(360);
  const int before = nextLetters;
  EXPECT_GT(before, 0);
  fill.SetEnabled(false);
  clock.Advance(60);
  EXPECT_EQ(nextLetters, before);  // the repeat does not run on
  fill.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_FALSE(H().Timer25_15.Enabled());
  EXPECT_FALSE(H().Timer25_17.Enabled());
  EXPECT_EQ(nextLetters, before);
  // A release without its press on a disabled button is not raised.
  int ups = 0;
  fill.OnMouseUp = [&](int, int, ui::Twips, ui::Twips) { ++ups; };
  fill.RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(ups, 0);
}

}  // namespace
}  // namespace playback_test
