// The current word: its choice in a sentence, the steps among the lesson's
// new words with the counters and buttons, the hint line's layout, and the
// ends of the steps on odd lessons.

#include "fixture.h"

namespace writing_test {
namespace {

// Sentence 1 has no new word; "Tom" and "are", "you" are new.
const std::vector<std::string> kLesson = {
    Record({Word("I"), " ", Word("like"), " ", Word("apples"), "."}),
    Record({Word("Hello"), ",", " ", Word("Tom", true)}),
    Record({Word("How"), " ", Word("are", true), " ", Word("you", true)}),
};

TEST_F(Words, GetWordChoosesPickThenNewWordThenWidestWord) {
  OpenLesson(kLesson);
  auto& w = app.state.word;
  // Sentence 1: no new word, so the widest word ("apples").
  EXPECT_EQ(w.CurrentWriteIndex, 5);
  struct Case {
    long sentence, pick, expected;
  } cases[] = {
      {1, 3, 3},              // a pick wins
      {1, 99, 5},             // a pick outside the sentence counts as none
      {1, -2, 5}, {2, 0, 4},  // the first new word
      {2, 1, 1},              // a pick wins over the new word
      {3, 0, 3},
  };
  for (const Case& c : cases) {
    app.state.sentence.f = c.sentence;
    app.sentence.GoToSentence();
    w.PickedWordIndex = c.pick;
    app.words.GetWord();
    EXPECT_EQ(w.CurrentWriteIndex, c.expected) << c.sentence << " pick " << c.pick;
    EXPECT_EQ(w.AllWriteIndex, app.sentence.SentenceLabelBase + c.expected);
    // The blank: the word's fill-in label hidden, its underline shown.
    EXPECT_FALSE(form->CurrentWordSenLabel[static_cast<int>(c.expected)].Visible());
    EXPECT_TRUE(form->CurrentWordSenLine[static_cast<int>(c.expected)].Visible());
  }
}

TEST_F(Words, TheSystemWordMustBeWiderThanW) {
  // One-letter words are never wider than "w", whatever the template says;
  // the first label is taken then, and equal widths keep the first word.
  form->SenWordLabel[0].SetCaption("");
  OpenLesson({Record({Word("I"), " ", Word("a"), "."}), Record({Word("ab"), " ", Word("cd")}),
              Record({"7", " ", Word("go")})});
  EXPECT_EQ(app.state.word.CurrentWriteIndex, 1);
  for (auto [sentence, expected] : {std::pair{2L, 1L}, {3L, 3L}}) {
    app.state.sentence.f = sentence;
    app.sentence.GoToSentence();
    app.words.GetWord();
    EXPECT_EQ(app.state.word.CurrentWriteIndex, expected) << sentence;
  }
}

TEST_F(Words, StepsMoveAmongNewWordsWithCountersAndButtons) {
  OpenLesson(kLesson);
  auto& F = *form;
  // Sentence 1 lies before every new word.
  EXPECT_EQ(Counter(), "0 / 3");
  EXPECT_EQ(F.Label1[147].Caption(), "0 / 3");
  EXPECT_TRUE(F.Command1.Enabled());
  EXPECT_FALSE(F.Command5.Enabled());
  app.words.SetCurrentNext();
  EXPECT_TRUE(F.Command7[3].Visible());  // the look-alike stands in for Command5

  struct Step {
    const char* step;
    long sentence;
    const char* counter;
    bool next, previous;
  } steps[] = {
      {"next", 2, "1 / 3", true, false},    {"next", 3, "2 / 3", true, true},
      {"next", 3, "3 / 3", false, true},    {"next", 3, "3 / 3", false, true},  // nothing ahead
      {"previous", 3, "2 / 3", true, true}, {"first", 2, "1 / 3", true, false},
  };
  for (const Step& s : steps) {
    const std::string step = s.step;
    if (step == "next") F.Command1.Enabled() ? app.words.NextNewWord() : void();
    if (step == "previous") app.words.PreviousNewWord();
    if (step == "first") app.words.Command6_Click();
    EXPECT_EQ(app.state.sentence.f, s.sentence) << step << " " << s.counter;
    EXPECT_EQ(Counter(), s.counter) << step;
    EXPECT_EQ(F.Command1.Enabled(), s.next) << step << " " << s.counter;
    EXPECT_EQ(F.Command5.Enabled(), s.previous) << step << " " << s.counter;
    // Exactly one button of each pair shows.
    EXPECT_NE(F.Command1.Visible(), F.Command6.Visible());
    EXPECT_NE(F.Command5.Visible(), F.Command7[3].Visible());
  }
}

TEST_F(Words, TheLastNewWordOffersFirstWordOrNextLessonAndTheReturnTip) {
  OpenLesson(kLesson);
  auto& F = *form;
  for (int i = 0; i < 3; ++i) app.words.NextNewWord();
  EXPECT_FALSE(F.Command1.Enabled());
  EXPECT_TRUE(F.Command6.Visible());
  EXPECT_EQ(F.Command6.Caption(), "首词");
  EXPECT_TRUE(F.Picture7[17].Visible());
  // A pointer move over the panel or its words while the tip's time runs
  // leaves it up.
  F.CurrentWordModePicture.OnMouseMove(0, 0, 100, 100);
  ASSERT_TRUE(F.CurrentWordSenLabel[1].OnMouseMove);
  F.CurrentWordSenLabel[1].OnMouseMove(0, 0, 10, 10);
  clock.Advance(1499);
  EXPECT_TRUE(F.Picture7[17].Visible());
  clock.Advance(2);
  EXPECT_FALSE(F.Picture7[17].Visible());
  Item("AutoNextLesson").SetChecked(true);
  app.words.SetCurrentNext();
  EXPECT_EQ(F.Command6.Caption(), "下一课");
}

// Reaching the last new word starts the tip timers; countdowns already under
// way keep their time, so the tips go when they were due.
TEST_F(Words, TheLastNewWordKeepsTheTipCountdownsUnderWay) {
  OpenLesson(kLesson);
  auto& F = *form;
  for (int i = 0; i < 2; ++i) app.words.NextNewWord();
  ASSERT_TRUE(F.Command1.Enabled());
  app.modes.Timer25_4.SetEnabled(true);
  app.sentence.ShowLastSentenceTip(17);
  clock.Advance(999);
  app.words.NextNewWord();
  ASSERT_FALSE(F.Command1.Enabled());
  EXPECT_TRUE(F.Picture7[17].Visible());
  clock.Advance(1);
  EXPECT_FALSE(app.modes.Timer25_4.Enabled());
  clock.Advance(500);
  EXPECT_FALSE(F.Picture7[17].Visible());
}

TEST_F(Words, ALessonWithoutNewWordsDisablesEveryStep) {
  OpenLesson({kLesson[0], kLesson[0]});
  auto& F = *form;
  EXPECT_EQ(Counter(), "0 / 0");
  for (ui::Control* b : std::initializer_list<ui::Control*>{
           &F.Command1, &F.Command5, &F.Command6, &F.Command7[3], &F.Command7[4],
           &F.VoiceModeCommand[0], &F.VoiceModeCommand[1], &F.VoiceModeCommand[2]})
    EXPECT_FALSE(b->Enabled()) << b->Name() << b->Index();
  // The return tip's first word finds none and leaves the word as it was.
  app.words.WordFrist();
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_EQ(app.state.word.AllWriteIndex, 0);
  app.words.NextNewWord();
  EXPECT_EQ(app.state.word.AllWriteIndex, 0);
}

TEST_F(Words, SetCueLaysTheHintLineOutInTwips) {
  Item("CurrentWordFrist").SetChecked(true);
  OpenLesson({Record({Word("book", true), " ", Word("here")})});
  auto& F = *form;
  const ui::Label& first = F.SenWordLabel[1];
  // Only the letters hint: "b" and three blanks, 30 + 15 + 60 right of the
  // first word (the empty meaning keeps its 15).
  EXPECT_EQ(Hint(3), "b   ");
  EXPECT_EQ(app.state.word.wnp, 1);
  EXPECT_DOUBLE_EQ(F.CurrentWordTextLabel[3].Left(), first.Left() + 30 + 15 + 60);
  EXPECT_DOUBLE_EQ(F.CurrentWordTextLabel[1].Top(),
                   F.SenChineseLabel.Top() + F.SenChineseLabel.Height() + 165);
  // Phonetics and word follow with no gap.
  EXPECT_DOUBLE_EQ(F.CurrentWordTextLabel[2].Left(),
                   F.CurrentWordTextLabel[3].Left() + F.CurrentWordTextLabel[3].Width());
  // With a hint shown the tip sits 165 under the meaning label; with none on
  // the Chinese line. The tip lies on the fill-in panel.
  const ui::PictureBox& tip = F.Picture7[0];
  ASSERT_EQ(tip.Container(), &F.CurrentWordModePicture);
  EXPECT_DOUBLE_EQ(tip.Left(), F.CurrentWordTextLabel[1].Left() - 15);
  EXPECT_DOUBLE_EQ(tip.Top(),
                   F.CurrentWordTextLabel[1].Top() + F.CurrentWordTextLabel[1].Height() + 165);
  F.CurrentWordTextLabel[3].SetCaption("");
  app.words.SetCue();
  EXPECT_DOUBLE_EQ(tip.Top(), F.SenChineseLabel.Top());
  // The word-dictation tips hide while the hint panel is open.
  F.WordCuePicture.SetVisible(true);
  app.words.SetCue();
  app.words.SetCue();
  EXPECT_EQ(F.Picture7[38].Left(), -8760);
}

TEST_F(Words, OddSentencesNeverHang) {
  // No token, a hundred words, items without "$".
  std::vector<std::string> items;
  for (int i = 0; i < 100; ++i) items.push_back(Word("w" + std::to_string(i)));
  OpenLesson({"^#空#1#2#############", Record(items), "^abc^def^#中#1#2#############"});
  EXPECT_EQ(app.state.word.CurrentWriteIndex, 0);
  EXPECT_FALSE(Box().Visible());
  for (long f : {2L, 3L}) {
    app.state.sentence.f = f;
    app.sentence.GoToSentence();
    app.words.GetWord();
    EXPECT_GE(app.state.word.CurrentWriteIndex, 1) << f;
    EXPECT_TRUE(Box().Visible());
  }
}

TEST_F(Words, TenThousandSentencesWithoutANewWordStopAtTheEnd) {
  std::vector<std::string> records(10000, Record({Word("plain"), " ", Word("text")}));
  OpenLesson(records);
  app.words.WordFrist();
  app.words.NextNewWord();
  app.words.PreviousNewWord();
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_EQ(Counter(), "0 / 0");
}

}  // namespace
}  // namespace writing_test
