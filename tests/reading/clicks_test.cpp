// The pointer in the full text (release, long press, the neighbour of a
// label that is no word), in the recall view (covers, the word under the
// pointer, hover reading) and in the sentence-study row.

#include <string>

#include "reading/reading_fixture.h"

namespace reading_test {
namespace {

class Clicks : public ReadingView {
 protected:
  Clicks() {
    app.state.reading.AllReadCount = 1;
  }
  // Sentences at 1-2 s, 3-4.5 s, 5-6 s: labels 1 "one", 2 closing,
  // 3 "two", 4 closing, 5 "three", 6 closing.
  void OpenThree(int mode = 1) {
    Open({Tokens({Word("one")}, "一", "1", "2"), Tokens({Word("two")}, "二", "3", "4.5"),
          Tokens({Word("three")}, "三", "5", "6")},
         mode);
    ClearCalls();
  }
  void Press(int k, int button = ui::kLeftButton, int shift = 0) {
    W(k).RaiseMouseDown(button, shift, 0, 0);
  }
  void Release(int k, int button = ui::kLeftButton, int shift = 0) {
    W(k).RaiseMouseUp(button, shift, 0, 0);
  }
  platform::PlayState State() const { return LessonMedia().State(); }
};

TEST_F(Clicks, ALeftReleaseMakesItsSentenceCurrentAndPlaysIt) {
  OpenThree();
  Press(3);
  clock.Advance(100);
  Release(3);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 3"});
  EXPECT_EQ(State(), platform::PlayState::Playing);
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());
  EXPECT_EQ(app.state.sentence.CurrentReadCount, 0);
  // Its underline shows.
  EXPECT_TRUE(form->AllWordLine[3].Visible());
  EXPECT_FALSE(form->AllWordLine[1].Visible());
  // 不朗读: seek, no play, the timer on all the same.
  app.playback.VoicePause();
  ClearCalls();
  app.state.reading.AllReadCount = 0;
  Press(5);
  Release(5);
  EXPECT_EQ(app.state.sentence.f, 3);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 5"});
  EXPECT_EQ(Plays(), 0);
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());
}

TEST_F(Clicks, AHoldOf300MsLooksTheWordUpAndTheReleasePlaysNothing) {
  OpenThree();
  // 299 ms: a click.
  Press(3);
  clock.Advance(299);
  EXPECT_FALSE(app.reading.LongPressDone);
  Release(3);
  EXPECT_EQ(Plays(), 1);
  clock.Advance(10);
  EXPECT_FALSE(app.reading.LongPressDone);  // the release stopped the timer

  app.playback.VoicePause();
  ClearCalls();
  // 301 ms: the look-up; the player waits paused at the sentence start.
  Press(5);
  clock.Advance(301);
  EXPECT_TRUE(app.reading.LongPressDone);
  EXPECT_EQ(app.state.sentence.f, 3);
  EXPECT_EQ(app.state.word.CurrentWord, "three");
  EXPECT_EQ(form->WordEnglishTextLabel.Caption(), "three");
  EXPECT_EQ(State(), platform::PlayState::Paused);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 5"});
  const long plays = Plays();
  Release(5);
  EXPECT_EQ(Plays(), plays);
  EXPECT_EQ(Seeks().size(), 1u);
  EXPECT_EQ(app.state.sentence.f, 3);
  // A right press arms nothing.
  Press(3, ui::kRightButton);
  clock.Advance(400);
  EXPECT_FALSE(app.reading.LongPressDone);
}

// A notebook sentence taken from a learner-built course has no times: the
// English voice would speak it, so the long press leaves the player alone.
TEST_F(Clicks, ALongPressParksThePlayerUnlessTheVoiceWouldSpeakTheSentence) {
  Open({Tokens({Word("one")}, "一", "1", "2"), Tokens({Word("two")}, "二", "0", "0")});
  ClearCalls();
  app.state.note.NoteCurrentBook = "我的自建课程";
  Press(3);
  clock.Advance(300);
  Release(3);
  EXPECT_EQ(app.state.word.CurrentWord, "two");
  EXPECT_TRUE(Seeks().empty());
  EXPECT_EQ(Plays(), 0);
  // A timed sentence is parked at its start.
  Press(1);
  clock.Advance(300);
  Release(1);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  EXPECT_EQ(State(), platform::PlayState::Paused);
}

TEST_F(Clicks, ARightReleaseOnANonWordTakesItsNeighbour) {
  // 1 '"', 2 Hi, 3 ',', 4 ' ', 5 you, 6 '.', 7 closing, 8 '"', 9 Go, 10 closing.
  Open({Tokens({"\"", Word("Hi"), ",", " ", Word("you"), "."}),
        Tokens({"\"", Word("Go")}, "走", "3", "4")});
  const struct {
    int label;
    const char* word;  // "" nothing looked up
    long sentence;
  } cases[] = {
      {1, "hi", 1},   // the first label of the text opens its sentence
      {3, "hi", 1},   // elsewhere the label before
      {6, "you", 1},  //
      {8, "go", 2},   // after a closing label the label after
      {9, "go", 2},   // a word is itself
      {4, "", 1},     // the neighbour is no word either: nothing looked up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    app.state.word.CurrentWord = "";
    ClearCalls();
    Release(c.label, ui::kRightButton);
    EXPECT_EQ(app.state.word.CurrentWord, c.word);
    EXPECT_EQ(app.state.sentence.f, c.sentence);
    // Cued either way: seek, play, pause.
    EXPECT_EQ(State(), platform::PlayState::Paused);
    EXPECT_FALSE(Seeks().empty());
  }
}

TEST_F(Clicks, ASentenceIsNumberedByItsClosingLabelsEvenWhenARecordEndsOtherwise) {
  // A record whose last character is not "#": its closing label's caption
  // ends otherwise, and the sentences after it keep their numbers.
  OpenLesson(1, {Tokens({Word("one")}) + "x", Tokens({Word("two")}, "二", "3", "4"),
                 Tokens({Word("three")}, "三", "5", "6")});
  Size(8865, 8565);
  Release(5);
  EXPECT_EQ(app.state.sentence.f, 3);
}

// ---- Recall view ----------------------------------------------------------------

TEST_F(Clicks, RecallClicksToggleTheCoveredKindAndPlayOnlyInTheFirstMode) {
  OpenThree(3);
  app.reading.PointChinese();
  // Mode 1: an English click plays and changes no cover.
  form->Text2[2].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(form->Text2[2].ForeColor(), form->Text2[0].ForeColor());
  // A Chinese click opens its line and pauses; a second covers it again.
  form->ChinesePointLabel[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_EQ(form->ChineseTextLabel[1].ForeColor(), form->ChineseTextLabel[0].ForeColor());
  EXPECT_EQ(State(), platform::PlayState::Paused);
  form->ChineseTextLabel[1].RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(form->ChineseTextLabel[1].ForeColor(), form->ChineseTextLabel[0].BackColor());
  // Mode 2: an English click opens it and plays nothing; Chinese clicks do nothing.
  app.reading.PointEnglish();
  ClearCalls();
  form->Text2[3].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(form->Text2[3].ForeColor(), form->Text2[0].ForeColor());
  EXPECT_EQ(Plays(), 0);
  const ui::Color chinese = form->ChineseTextLabel[3].ForeColor();
  form->ChineseTextLabel[3].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(form->ChineseTextLabel[3].ForeColor(), chinese);
  // The speaker icon plays and comes back to its place.
  const double left = form->HornImage[2].Left(), top = form->HornImage[2].Top();
  form->HornImage[2].RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  form->HornImage[2].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(form->HornImage[2].Left(), left);
  EXPECT_EQ(form->HornImage[2].Top(), top);
}

TEST_F(Clicks, HoverReadingReadsACoveredSentenceOnce) {
  OpenThree(3);
  app.reading.PointEnglishChinese();
  form->Text2[2].RaiseMouseMove(0, 0, 0, 0);
  form->Text2[2].RaiseMouseMove(0, 0, 10, 0);
  form->ChinesePointLabel[2].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(app.state.sentence.f, 2);
  form->ChineseTextLabel[1].RaiseMouseMove(0, 0, 0, 0);
  form->Text2[2].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_EQ(Plays(), 3);
  // An uncovered sentence reads nothing.
  form->Text2[3].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ClearCalls();
  form->Text2[3].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_EQ(Plays(), 0);
  // A lesson load forgets the last hovered sentence.
  OpenThree(3);
  app.reading.PointEnglishChinese();
  form->Text2[2].RaiseMouseMove(0, 0, 0, 0);
  EXPECT_EQ(Plays(), 1);
}

TEST(Probe, TheCharacterUnderThePointerOrTheNearestLetterLeftOfIt) {
  using reading::Reading;
  const std::string text = "I don't know it.";
  const struct {
    long c;
    const char* run;
  } cases[] = {
      {0, "I"},     // on a letter
      {2, "don"},   // the first letter of a word: that word, not the blank before
      {1, "I"},     // on a blank: the letter left of it
      {5, "don"},   // on the apostrophe: the letters left of it
      {14, "it"},   // the last letter
      {15, "it"},   // the full stop
      {400, "it"},  // beyond the text: its last character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    const long p = Reading::ProbeLetter(text, c.c);
    EXPECT_EQ(Reading::LetterRun(text, p), c.run);
  }
  EXPECT_EQ(Reading::ProbeLetter(" , a", 1), 0);
  EXPECT_EQ(Reading::ProbeLetter("", 0), 0);
  EXPECT_EQ(Reading::ProbeLetter("中文 ok", 0), 0);
  EXPECT_EQ(Reading::LetterRun("中文 ok", Reading::ProbeLetter("中文 ok", 4)), "ok");
}

TEST_F(Clicks, ARightClickOnAnEnglishLineLooksUpTheWordUnderThePointer) {
  Open({Tokens({Word("I"), " ", Word("don't"), " ", Word("know")}, "我不知道")}, 3);
  app.reading.PointEnglish();  // covered lines look up all the same
  ui::TextBox& box = form->Text2[1];
  const double cell = 120;  // Arial 12
  ASSERT_EQ(box.CharFromPos(2 * cell + 5, 10), 2);
  ASSERT_EQ(box.CharFromPos(-40, 10), 0);
  // The first letter of "don't": the run "don" matches no label whole, so
  // the first label holding it.
  box.RaiseMouseUp(ui::kRightButton, 0, 2 * cell + 5, 10);
  EXPECT_EQ(app.state.word.SenCurrentWord, 3);
  EXPECT_EQ(app.state.word.CurrentWord, "don't");
  box.RaiseMouseUp(ui::kRightButton, 0, 8 * cell + 5, 10);
  EXPECT_EQ(app.state.word.CurrentWord, "know");
  EXPECT_EQ(box.ForeColor(), form->Label1[220].BackColor());  // still covered
}

// ---- Sentence study -----------------------------------------------------------------

TEST_F(Clicks, ASentenceStudyWordClickLooksTheWordUp) {
  Open({Tokens({Word("Look"), ",", " ", Word("there")}, "看那里")}, 2);
  app.state.word.SenCurrentWord = 0;
  app.state.word.CurrentWord = "before";
  // Punctuation changes only the position.
  form->SenWordLabel[2].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.word.SenCurrentWord, 2);
  EXPECT_EQ(app.state.word.CurrentWord, "before");
  form->SenWordLabel[4].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.state.word.SenCurrentWord, 4);
  EXPECT_EQ(app.state.word.CurrentWord, "there");
  EXPECT_EQ(form->WordEnglishTextLabel.Caption(), "there");
}

}  // namespace
}  // namespace reading_test
