// The exercise keys: the key map as one table of (mode, key, test) to the
// steps it runs, the fill-in keys on a real lesson, the whole-word penalty
// bands and the after-key rules.

#include <algorithm>

#include "fixture.h"

namespace writing_test {
namespace {

// Sends key-down and key-up pairs to the main form and checks the steps, captions and scores that
// follow. The fixture routes two calls of app.modes to exerciseKeys and puts recorders in place of
// the step hooks, so a press leaves an ordered list of step names. Tests of the key choice compare
// that list; the penalty and fill-in tests read the labels and the answer box instead. Each test
// opens a lesson first, then sets the state the key depends on, and empties the list just before
// the presses it compares.
constexpr int kBackspace = 8, kSpace = 32, kLeft = 37, kRight = 39, kF1 = 112, kF2 = 113, kF3 = 114,
              kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119, kF10 = 121, kF12 = 123;

struct Keys : Words {
  Keys() {
    // ExerciseKey passes its key on, while AfterKeyRules takes none and reads LastKeyDown at the
    // moment it runs.
    auto& m = app.modes.calls;
    m.ExerciseKey = [this](int key) { app.exerciseKeys.Key(key); };
    m.AfterKeyRules = [this] { app.exerciseKeys.AfterKeyRules(app.state.keys.LastKeyDown); };
    auto& k = app.exerciseKeys.steps;
    auto& h = app.modes.Holds.steps;
    // A step must be in this list to be seen by the tests. Its recorder replaces the hook's
    // target, so the list shows which steps were chosen and in what order, not their effects.
    for (common::Hook<void()>* hook : {&k.SetCueChineseLabel,
                                       &k.SetCueFristLabel,
                                       &k.SetWordReadLabel,
                                       &k.SetCuePronLabel,
                                       &k.SetCueWordTextLabel,
                                       &k.SetCueWidth,
                                       &k.PlaceHintPanel,
                                       &k.ChargeHint,
                                       &k.SetClickLabelHints,
                                       &k.SetBackLabel,
                                       &k.BackToRest,
                                       &k.OrderPointBack,
                                       &k.OrderPointNext,
                                       &k.CueEnglishCommand,
                                       &k.CueChineseCommand,
                                       &h.WritWordNext,
                                       &h.WritWordBack,
                                       &h.WriteNextText,
                                       &h.WriteBackText,
                                       &h.SetShowEnglish,
                                       &h.WriteCueMode,
                                       &h.ReturnWrite,
                                       &app.results.calls.WriteToRest,
                                       &app.sentence.ClickModeRest,
                                       &app.sentence.FindNextBack}) {
      std::string name = hook->HookName();
      // Keeps what follows the first dot. A name without a dot stays whole, since npos + 1 wraps
      // round to 0.
      name = name.substr(name.find('.') + 1);
      *hook = [this, name] { steps.push_back(name); };
    }
    m.HideWordPicture = [this] { steps.push_back("HideWordPicture"); };
  }
  // Steps of the press and of the release land in the same list, in that order. The code is set
  // again in between, so the release gets the same key whatever the key-down call leaves in it.
  void Press(int key) {
    int code = key;
    form->RaiseKeyDown(code, 0);
    code = key;
    form->RaiseKeyUp(code, 0);
  }
  std::vector<std::string> steps;
};

// Spaces count as items: in the first sentence "apple" is item 3 and "tree" item 5. With "car"
// there are three marked words, the total in the fill-in counter.
const std::vector<std::string> kLesson = {
    Record({Word("big"), " ", Word("apple", true), " ", Word("tree", true)}),
    Record({Word("red"), " ", Word("car", true)}),
};

// Whole lists are compared, so an extra, missing or reordered step fails the row.
TEST_F(Keys, TheKeyMapIsOneTable) {
  struct Case {
    int mode, key, test;
    std::vector<std::string> steps;
  } cases[] = {
      {4,
       kF1,
       0,
       {"PlaceHintPanel", "SetCueChineseLabel", "ChargeHint", "SetCueWidth", "HideWordPicture"}},
      {4, kF3, 1, {"PlaceHintPanel", "SetWordReadLabel", "ChargeHint", "HideWordPicture"}},
      {11, kF2, 0, {"SetCueFristLabel", "ChargeHint", "SetCueWidth", "HideWordPicture"}},
      {8, kF1, 0, {"SetCueChineseLabel", "SetCueWidth"}},  // never charged
      {8, kF4, 0, {"SetCuePronLabel", "SetCueWidth"}},
      {4, kF5, 0, {"PlaceHintPanel", "SetCueWordTextLabel", "SetCueWidth", "HideWordPicture"}},
      {4, kF6, 0, {"SetClickLabelHints", "HideWordPicture"}},
      {11, kF6, 0, {"SetBackLabel", "HideWordPicture"}},
      {4, kLeft, 0, {"HideWordPicture"}},  // no previous word to go to
      {4, kLeft, 1, {"HideWordPicture"}},  // no word steps in the test
      {11, kLeft, 0, {"OrderPointBack", "HideWordPicture"}},
      {11, kF8, 0, {"OrderPointNext", "HideWordPicture"}},
      {7, kF7, 0, {"WriteBackText"}},
      {7, kF8, 0, {"WriteNextText"}},
      {7, kF10, 0, {"CueEnglishCommand"}},
      {11, kF10, 0, {"SetShowEnglish", "HideWordPicture"}},
      {4, kF10, 0, {"WriteCueMode", "HideWordPicture"}},
      {4, kF12, 0, {"WriteToRest", "HideWordPicture"}},
      {8, kF12, 0, {"ClickModeRest"}},
      {11, kF12, 1, {"BackToRest", "HideWordPicture"}},
      {11, kSpace, 0, {"HideWordPicture"}},  // the sentence is not complete
      {2, kF1, 0, {}},
  };
  for (const Case& c : cases) {
    OpenLesson(kLesson, c.mode);
    app.state.mode.ModeIndex = c.mode;  // the load opens the dictation's own variant
    app.state.mode.WriteTestMode = c.test;
    // All three indexes point at "apple", so a row finds a valid word whichever index its mode
    // reads.
    app.state.word.DictationWordIndex = 3;
    app.state.word.BackPointIndex = 3;
    app.state.word.HintWordIndex = 3;
    if (ui::CommandButton* back = form->WriteCommand.Get(6)) back->SetEnabled(false);
    // Drops whatever opening the lesson recorded, leaving only the steps of the key.
    steps.clear();
    Press(c.key);
    EXPECT_EQ(steps, c.steps) << "mode " << c.mode << " key " << c.key << " test " << c.test;
  }
}

TEST_F(Keys, AHintForAWordOutsideTheSentenceRunsNothing) {
  OpenLesson(kLesson, 4);
  // The open sentence has five items, so 0 and 6 lie just outside either end.
  for (long index : {0L, 6L, 99L}) {
    app.state.word.DictationWordIndex = index;
    steps.clear();
    Press(kF1);
    Press(kF5);
    // One HideWordPicture for each press: the hint steps are dropped and nothing is charged, but
    // this one still runs.
    EXPECT_EQ(steps, (std::vector<std::string>{"HideWordPicture", "HideWordPicture"})) << index;
    EXPECT_EQ(form->SenFractionLabel.Caption(), "100");
  }
}

// F5 has no ChargeHint step in the key map, so its charge is read from the score and the hint
// count.
TEST_F(Keys, TheWholeWordPenaltyFollowsTheBands) {
  // Starting from 100, the rows take off 15 at 5 words, 10 at 6 and at 10, and 5 at 11, which pins
  // both sides of each band edge.
  struct Case {
    long words;
    std::string score;
  } cases[] = {{5, "85"}, {6, "90"}, {10, "90"}, {11, "95"}};
  for (const Case& c : cases) {
    OpenLesson(kLesson, 4);
    // Set after the lesson opens, so this number picks the band and not the sentence's own three
    // words.
    app.state.sentence.SenLetterWordCount = c.words;
    app.state.word.DictationWordIndex = 3;
    form->SenFractionLabel.SetCaption("100");
    form->WordCueCountLabel.SetCaption("0");
    Press(kF5);
    EXPECT_EQ(form->SenFractionLabel.Caption(), c.score) << c.words;
    EXPECT_EQ(form->WordCueCountLabel.Caption(), "1");
  }
  // No floor: the score goes below 0.
  form->SenFractionLabel.SetCaption("3");
  // Three words cost 15 as five do: 3 - 15 = -12.
  app.state.sentence.SenLetterWordCount = 3;
  form->CueWordTextLabel.SetCaption("");
  Press(kF5);
  EXPECT_EQ(form->SenFractionLabel.Caption(), "-12");
}

TEST_F(Keys, FillInKeysWorkTheAnswerBox) {
  OpenLesson(kLesson, 9);
  app.words.WordFrist();
  ASSERT_EQ(app.state.word.CurrentWriteIndex, 3);
  Press(kF1);
  EXPECT_EQ(Hint(1), "暂无解释  ");
  Press(kF2);
  EXPECT_EQ(Hint(3), "a   ");
  Press(kF5);
  EXPECT_EQ(Hint(0), "apple  ");
  Press(kRight);  // the fill step
  EXPECT_EQ(Box().Text(), "apple");
  EXPECT_TRUE(Complete());
  Press(kBackspace);  // complete: the box is emptied for the word again
  EXPECT_EQ(Box().Text(), "");
  // The box is empty again, so the first F8 fills the word in and only the second moves on.
  Press(kF8);
  ASSERT_TRUE(Complete());
  Press(kF8);  // complete: on to the next new word
  EXPECT_EQ(app.state.word.CurrentWriteIndex, 5);
  EXPECT_EQ(Counter(), "2 / 3");
  // Repeated F6: hints, then the word, then on; at the last word "首词".
  for (int i = 0; i < 7 && app.state.sentence.f == 1; ++i) Press(kF6);
  // Seven presses cover five hints, the fill and the step on; the cap also ends the loop if the
  // sentence never changes.
  EXPECT_EQ(app.state.sentence.f, 2);
  // "car" is the last marked word of the lesson, so there is no next one to offer.
  EXPECT_FALSE(form->Command1.Enabled());
  EXPECT_TRUE(form->Command6.Visible());
  EXPECT_EQ(form->Command6.Caption(), "首词");
  Press(kF10);
  EXPECT_TRUE(Complete());
  EXPECT_EQ(app.state.keys.InputStyle, 9);
  Press(kF12);
  EXPECT_EQ(Box().Text(), "");
}

// The flag is up only between press and release, so the two events are raised separately here
// instead of through Press.
TEST_F(Keys, HeldWordStepsInTheDictationRunTheHintsOnlyOnRelease) {
  OpenLesson(kLesson, 4);
  int code = kRight;
  form->RaiseKeyDown(code, 0);
  EXPECT_TRUE(app.state.keys.WordStepHeld);
  code = kRight;
  form->RaiseKeyUp(code, 0);
  EXPECT_FALSE(app.state.keys.WordStepHeld);
  // The answer view closes on any key but F9 to F11.
  ui::TextBox& answer = form->Text1[2];
  answer.SetVisible(true);
  for (auto [key, closes] : {std::pair{kF10, false}, {kF2, true}}) {
    steps.clear();
    Press(key);
    // Only ReturnWrite is counted, because both keys record other steps too.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ReturnWrite"), closes ? 1 : 0) << key;
  }
}

}  // namespace
}  // namespace writing_test
