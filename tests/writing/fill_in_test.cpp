// Word fill-in: the check of the typed word with its sounds, selection and
// tip, the fill step and the space key, the progressive hint and the hint
// menu, and reading the sentence.

#include "fixture.h"

namespace writing_test {
namespace {

// "apples" (headword "apple") and "ran" (headword "run") are new words.
std::string NewItem(const std::string& surface, const std::string& headword) {
  return surface + "$" + headword + "$◆$$$$";
}

const std::vector<std::string> kLesson = {
    Record({NewItem("apples", "apple"), " ", Word("here")}),
    Record({Word("He"), " ", NewItem("ran", "run")}),
    Record({NewItem("apple", "apple")}),
};

TEST_F(Words, TheCheckIsOneTable) {
  OpenLesson(kLesson);
  struct Case {
    long sentence;
    std::string typed;
    bool complete;
    std::vector<std::string> sounds;
    std::string box;  // what the box keeps
    int sel_start, sel_length;
    long wnp;
  } cases[] = {
      {3, "Apple", true, {"WordRight.wav"}, "Apple", 5, 0, -1},  // case is ignored
      {1, "apple", true, {"WordRight.wav"}, "apple", 5, 0, -1},  // the headword counts
      {3, "appl", false, {"type.wav"}, "appl", 4, 0, -1},        // short: only the type sound
      {3, "applx", false, {"type.wav", "Wrong.wav"}, "applx", 4, 1, 4},
      {2, "rux", false, {"type.wav", "Wrong.wav"}, "rux", 2, 1, 2},  // against the headword
      // A sixth letter for a five-letter word goes at once; what stays is right.
      {3, "applex", true, {"type.wav", "Wrong.wav", "WordRight.wav"}, "apple", 5, 0, 5},
  };
  for (const Case& c : cases) {
    app.state.sentence.f = c.sentence;
    app.sentence.GoToSentence();
    app.words.GetWord();
    const std::size_t before = Played().size();
    Box().SetText(c.typed);
    Box().SetSelStart(static_cast<int>(Box().Text().size()));
    const std::vector<std::string> all = Played();
    const std::vector<std::string> heard(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(Complete(), c.complete) << c.typed;
    EXPECT_EQ(heard, c.sounds) << c.typed;
    EXPECT_EQ(Box().Text(), c.box) << c.typed;
    if (c.wnp >= 0) {
      EXPECT_EQ(app.state.word.wnp, c.wnp) << c.typed;
    }
    EXPECT_TRUE(form->Command7[2].Enabled()) << c.typed;
  }
  // The selection of a wrong letter, seen on its own.
  app.state.sentence.f = 3;
  app.sentence.GoToSentence();
  app.words.GetWord();
  Box().SetText("applx");
  EXPECT_EQ(Box().SelStart(), 4);
  EXPECT_EQ(Box().SelLength(), 1);
  EXPECT_EQ(app.fillIn.WrongLetterPos, 5);
}

TEST_F(Words, TheTipIsWordedByTheWayInAndTheLessonEnd) {
  OpenLesson(kLesson);
  struct Case {
    int how;
    bool last, auto_next;
    std::string tip;
  } cases[] = {
      {1, false, false, "填写完成，请继续点击“填写”按钮进入下一词，或点击“删除”按钮重写。"},
      {2, false, false, "拼写正确，请按空格键进入下一词，或按删除键重写。"},
      {1, true, false,
       "填写完成，当前单词为最后一词，继续点击“填写”按钮将返回首词，点击“删除”按钮可以重写。"},
      {5, true, true, "提示完成，当前单词为最后一词，继续按F6键将进入下一课，按F7键可以重写。"},
  };
  for (const Case& c : cases) {
    app.words.WordFrist();
    if (c.last)
      while (form->Command1.Enabled()) app.words.NextNewWord();
    Item("AutoNextLesson").SetChecked(c.auto_next);
    app.state.keys.InputStyle = c.how;
    app.fillIn.hmk();
    EXPECT_TRUE(Complete());
    EXPECT_EQ(form->Label1[46].Caption(), c.tip);
  }
  // A lesson without new words.
  OpenLesson({Record({Word("plain"), " ", Word("words")})});
  app.state.keys.InputStyle = 4;
  app.fillIn.hmk();
  EXPECT_EQ(form->Label1[46].Caption(),
            "拼写正确，使用更多填空词请在“全文浏览”界面Ctrl+鼠标右键点击设置生词");
}

TEST_F(Words, SpaceGoesOnOnlyWhenTheWordIsComplete) {
  OpenLesson(kLesson);
  app.words.WordFrist();
  int key = ' ';
  app.fillIn.Answer_KeyPress(key);
  EXPECT_EQ(key, ' ');  // not complete: the space is typed
  Box().SetText("apple");
  ASSERT_TRUE(Complete());
  key = ' ';
  app.fillIn.Answer_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Box().Text(), "");
  EXPECT_FALSE(Complete());
}

TEST_F(Words, TheProgressiveHintGivesEachHintThenFillsThenGoesOn) {
  OpenLesson(kLesson);
  app.words.WordFrist();
  const std::vector<std::vector<std::string>> lines = {
      {"", "暂无解释  ", "", "", ""},
      {"", "暂无解释  ", "", "a   ", ""},
      {"", "暂无解释  ", "", "a   ", "复读"},
      {"", "暂无解释  ", "   ", "a   ", "复读"},
      {"apple  ", "暂无解释  ", "   ", "a   ", "复读"}};
  for (const auto& line : lines) {
    app.fillIn.TextCueOrder();
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(Hint(i), line[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_FALSE(Complete());
  app.fillIn.TextCueOrder();  // every hint shown: the word is filled in
  EXPECT_EQ(Box().Text(), "apples");
  EXPECT_TRUE(Complete());
  EXPECT_EQ(app.fillIn.pmo, 0);
  app.fillIn.TextCueOrder();  // complete: on to the next word
  EXPECT_EQ(app.state.sentence.f, 2);
  // The hints never touch a score.
  EXPECT_EQ(form->SenFractionLabel.Caption(), "100");
}

TEST_F(Words, TheLettersHintCountsTheLetterTheSwitchShowed) {
  for (bool switched : {true, false}) {
    Item("CurrentWordFrist").SetChecked(switched);
    OpenLesson({Record({NewItem("cat", "cat")})});
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      app.fillIn.TextWordMenu(1);
      shown.push_back(Hint(3));
    }
    const std::vector<std::string> expected =
        switched ? std::vector<std::string>{"ca   ", "cat   ", "c   ", "ca   "}
                 : std::vector<std::string>{"c   ", "ca   ", "cat   ", "c   "};
    EXPECT_EQ(shown, expected) << switched;
  }
}

TEST_F(Words, TheWordItemFillsOnceTheWordShows) {
  OpenLesson(kLesson);
  app.words.WordFrist();
  app.fillIn.TextWordMenu(4);
  EXPECT_EQ(Hint(0), "apple  ");
  EXPECT_EQ(Box().Text(), "");
  app.fillIn.TextWordMenu(4);
  EXPECT_EQ(Box().Text(), "apples");
  app.fillIn.TextWordMenu(4);
  EXPECT_EQ(app.state.sentence.f, 2);
}

TEST_F(Words, ReadingTheSentenceRestoresTheReadWordSenTick) {
  OpenLesson(kLesson);
  for (bool ticked : {false, true}) {
    Item("ReadWordSen").SetChecked(ticked);
    app.fillIn.WordReadSen();
    EXPECT_EQ(Item("ReadWordSen").Checked(), ticked);
    EXPECT_TRUE(app.state.speech.NoteReadSen);
  }
}

TEST_F(Words, TheEraseButtonEmptiesTheBoxAndHidesTheTip) {
  OpenLesson(kLesson);
  app.words.WordFrist();
  app.fillIn.Command9_Click();
  ASSERT_TRUE(Complete());
  EXPECT_EQ(app.state.keys.InputStyle, 1);
  app.fillIn.Command7_MouseUp(2, ui::kLeftButton);
  EXPECT_EQ(Box().Text(), "");
  EXPECT_FALSE(Complete());
  EXPECT_FALSE(form->Command7[2].Enabled());
  // The look-alike back button shows "当前已是第1词" for a second.
  app.fillIn.Command7_MouseUp(3, ui::kLeftButton);
  EXPECT_TRUE(form->Picture7[28].Visible());
  clock.Advance(1001);
  EXPECT_FALSE(form->Picture7[28].Visible());
}

}  // namespace
}  // namespace writing_test
