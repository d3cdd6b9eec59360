// Word ordering on a lesson open in mode 10: the tile order, the clicks that
// fill the slots, the completion with its stored score and message, the
// reset, the score panel and clearing the scores.

#include "exercises/ordering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/format.h"
#include "menus/ordering_menus.h"
#include "platform/sounds/fake_interface_sounds.h"
#include "playback/playback_fixture.h"

namespace exercises {
namespace {

using lesson_test::Record;
using lesson_test::Word;

TEST(WordOrderingTiles, SortAlphabeticallyOrByLengthKeepingEqualKeysInOrder) {
  const std::vector<std::string> sentence = {"The", "cat", "and", "the", "dog"};
  EXPECT_EQ(SortedTiles(sentence, true),
            (std::vector<std::string>{"and", "cat", "dog", "The", "the"}));
  EXPECT_EQ(SortedTiles(sentence, false), sentence);
  // Re-sorting by length starts from the alphabetical order.
  EXPECT_EQ(SortedTiles(SortedTiles({"bb", "a", "cc", "aa"}, true), false),
            (std::vector<std::string>{"a", "aa", "bb", "cc"}));
  // Whole words by code value: the apostrophe comes before "e".
  EXPECT_EQ(SortedTiles({"done", "don't"}, true), (std::vector<std::string>{"don't", "done"}));
  // Length counts characters, not bytes.
  EXPECT_EQ(SortedTiles({"abc", "café", "ab"}, false),
            (std::vector<std::string>{"ab", "abc", "café"}));
}

TEST(WordOrderingTiles, AccuracyTruncatesTheQuotientTimesAHundred) {
  const struct {
    long words, wrong, accuracy;
  } cases[] = {{5, 0, 100}, {5, 2, 71}, {5, 1, 83}, {29, 21, 57}, {1, 0, 100}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(OrderAccuracyOf(c.words, c.wrong), c.accuracy) << c.words << "+" << c.wrong;
}

class Ordering : public playback_test::Cycle {
 protected:
  Ordering() : sounds(clock) {
    app.sounds = &sounds;
    Touch("SETTING/Sound/WordRight.wav");
    Touch("SETTING/Sound/wrong.wav");
    form->OrderModePicture.SetWidth(9000);
    app.state.reading.OrderRightRes = 80;
    // Alphabetical tiles, as a first start restores them.
    Item("WordOrderTab", 0).SetChecked(true);
  }
  // "The cat and the dog ." and two more sentences; the first record has
  // 17 fields with a speaker in field 11.
  void OpenFive() {
    std::string first = Record(
        {Word("The"), Word("cat"), Word("and"), Word("the"), Word("dog"), "."}, "猫和狗", "1", "2");
    first = lesson::ReplaceField(first, 11, "Tom");
    OpenLesson(10, {first, Record({Word("two")}, "二", "3", "4.5"),
                    Record({Word("three")}, "三", "5", "6")});
  }
  ui::Label& Tile(int k) { return form->ShowClickLabel[k]; }
  int TileWith(const std::string& text) {
    for (int k = 1; k <= app.state.sentence.SenLetterWordCount; ++k)
      if (Tile(k).Visible() && Tile(k).Caption() == text) return k;
    return 0;
  }
  void Click(int k, int button = ui::kLeftButton) {
    app.ordering.ShowClickLabel_MouseDown(k);
    app.ordering.ShowClickLabel_MouseUp(k, button, 0);
  }
  void ClickWord(const std::string& text) { Click(TileWith(text)); }
  std::string Caption(int i) { return form->Label1[i].Caption(); }
  std::string StoredField(long sentence, int k) {
    const std::string text = ReadDocument(LessonFile(kCourse, 1));
    return std::string(lesson::Field(*lesson::RecordAt(text, static_cast<int>(sentence)), k));
  }
  long SoundsPlayed(const std::string& name) {
    long n = 0;
    for (const auto& line : sounds.Log())
      if ((line.rfind("Play ", 0) == 0 || line.rfind("Missing ", 0) == 0) &&
          line.size() >= name.size() &&
          line.compare(line.size() - name.size(), name.size(), name) == 0)
        ++n;
    return n;
  }

  platform::FakeInterfaceSounds sounds;
};

TEST_F(Ordering, TilesAreSortedAndTheMarkerStandsOnTheFirstSlot) {
  OpenFive();
  EXPECT_EQ(app.ordering.OrderPoolText(), "$and$cat$dog$The$the$");
  EXPECT_EQ(app.state.word.OrderSlotIndex, 1);
  const ui::Label& slot = form->OrderLabel[1];
  EXPECT_DOUBLE_EQ(form->Label1[68].Left(), slot.Left() + slot.Width() / 2 - 60);
  // The full stop is a fixed label, shown without a slot.
  EXPECT_TRUE(form->OrderLabel[6].Visible());
  EXPECT_FALSE(form->OrderLine[6].Visible());
  EXPECT_DOUBLE_EQ(Tile(1).Left(), slot.Left());
  EXPECT_EQ(Caption(248), "-");
  EXPECT_EQ(Caption(255), "（未完成）");
  EXPECT_EQ(Caption(246), "5");
}

TEST_F(Ordering, RightAndWrongTilesThenTheCompletionStoresTheAccuracy) {
  OpenFive();
  const std::string before = app.lesson.Record(1);
  ClickWord("the");  // wrong: the slot expects "The"
  EXPECT_EQ(app.state.word.OrderWrongCount, 1);
  EXPECT_EQ(SoundsPlayed("wrong.wav"), 1);
  EXPECT_TRUE(form->OrderLine[1].Visible());
  for (const char* w : {"The", "cat", "and", "the"}) ClickWord(w);
  EXPECT_EQ(SoundsPlayed("WordRight.wav"), 4);
  EXPECT_FALSE(form->Picture7[1].Visible());
  // A right click looks the word up and counts neither as a click nor as an
  // error.
  Click(TileWith("dog"), ui::kRightButton);
  EXPECT_EQ(app.ordering.OrderClickCount(), 5);
  EXPECT_EQ(app.state.word.OrderWrongCount, 1);
  ClickWord("dog");
  // The score panel, refreshed after the save, gives the clicks that make
  // the stored 83: Int(5 / 0.83).
  EXPECT_EQ(Caption(247), "6");
  EXPECT_TRUE(form->Picture7[1].Visible());
  EXPECT_EQ(Caption(248), "83%");
  EXPECT_EQ(app.state.word.OrderAccuracy, 83);
  // Field 7 holds the accuracy on disk; every other field, the speaker and
  // the number of fields stay.
  EXPECT_EQ(StoredField(1, 7), "83");
  EXPECT_EQ(StoredField(1, 11), "Tom");
  EXPECT_EQ(lesson::ReplaceField(app.lesson.Record(1), 7, ""), before);
  EXPECT_EQ(lesson::FieldCount(app.lesson.Record(1)), lesson::FieldCount(before));
  // The other sentences have not passed.
  EXPECT_EQ(Caption(61), "本句正确率：83%，您已完成本句排序，请点击页面空白处进入下一句");
  EXPECT_EQ(Caption(249), "1");
  EXPECT_EQ(Caption(251), "3");
  // A click on the panel goes on to the next sentence.
  app.ordering.OrderModePicture_MouseUp();
  EXPECT_EQ(app.state.sentence.f, 2);
}

TEST_F(Ordering, BelowThePassMarkThePanelClickStartsTheSentenceOver) {
  app.state.reading.OrderRightRes = 90;
  OpenFive();
  ClickWord("cat");  // wrong
  for (const char* w : {"The", "cat", "and", "the", "dog"}) ClickWord(w);
  EXPECT_EQ(
      Caption(61),
      "本句正确率：83%，低于句子完成标准（正确率90%），您未能完成本句排序，请点击页面空白处重做。");
  app.ordering.OrderModePicture_MouseUp();
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_FALSE(form->Picture7[1].Visible());
  EXPECT_EQ(app.state.word.OrderSlotIndex, 1);
  EXPECT_EQ(app.state.word.OrderWrongCount, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(form->OrderLine[i].Visible()) << i;
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Tile(k).Visible()) << k;
  // The pool keeps its sorted order.
  EXPECT_EQ(Tile(1).Caption(), "and");
  // The stored score stays.
  EXPECT_EQ(StoredField(1, 7), "83");
}

TEST_F(Ordering, TheLastSentenceToPassCongratulatesOnTheLesson) {
  OpenLesson(10, {Record({Word("one"), Word("go")}),
                  lesson::ReplaceField(Record({Word("two")}), 7, "100")});
  ClickWord("one");
  ClickWord("go");
  EXPECT_EQ(Caption(61), "本句正确率：100%，恭喜您已完成本句和本课全部句子的排序");
  EXPECT_TRUE(form->IconImage[59].Visible());
}

TEST_F(Ordering, ScorePanelFromTheStoredScores) {
  const struct {
    const char* what;
    std::vector<std::string> scores;  // field 7 of sentences 1..3
    double mark;
    const char* accuracy;
    const char* clicks;
    const char* passed;
    const char* average;
    bool lessonDone;
  } cases[] = {
      {"no scores", {"", "", ""}, 80, "-", "0", "0", "-", false},
      {"75 with 6 words", {"75", "", ""}, 70, "75%", "8", "1", "75%", false},
      {"100, 85, 60 at 80", {"100", "85", "60"}, 80, "100%", "6", "2", "92%", false},
      {"100, 85, 60 at 50", {"100", "85", "60"}, 50, "100%", "6", "3", "81%", true},
      {"not a number", {"abc", "", ""}, 80, "abc%", "0", "0", "-", false},
      {"zero", {"0", "", ""}, 80, "0%", "0", "0", "-", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.state.reading.OrderRightRes = c.mark;
    std::vector<std::string> records;
    const std::vector<std::string> six = {Word("a"), Word("b"), Word("c"),
                                          Word("d"), Word("e"), Word("f")};
    for (int i = 0; i < 3; ++i)
      records.push_back(lesson::ReplaceField(Record(six), 7, c.scores[i]));
    OpenLesson(10, records);
    EXPECT_EQ(Caption(248), c.accuracy);
    EXPECT_EQ(Caption(247), c.clicks);
    EXPECT_EQ(Caption(249), c.passed);
    EXPECT_EQ(Caption(251), "3");
    EXPECT_EQ(Caption(253), c.average);
    EXPECT_EQ(form->IconImage[59].Visible(), c.lessonDone);
    EXPECT_EQ(form->Label1[257].Visible(), std::string(c.passed) != "0");
  }
}

TEST_F(Ordering, ClearingEmptiesFieldSevenOnlyAndIsRefusedInTheKeySentenceView) {
  std::string first = lesson::ReplaceField(Record({Word("one")}, "一", "1", "2"), 7, "90");
  first = lesson::ReplaceField(first, 4, "note");
  OpenLesson(10,
             {first + "@", lesson::ReplaceField(Record({Word("two")}, "二", "3", "4"), 7, "70")});
  const std::string kept = ReadDocument(LessonFile(kCourse, 1));

  app.state.mode.ShowLessonMode = 1;
  app.ordering.ClearToOrder();
  EXPECT_EQ(Notices().back(), "请切换回“显示全文”模式后再进行清除。");
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), kept);

  app.state.mode.ShowLessonMode = 0;
  app.ordering.ClearToOrder();
  EXPECT_EQ(StoredField(1, 7), "");
  EXPECT_EQ(StoredField(2, 7), "");
  EXPECT_EQ(StoredField(1, 4), "note");
  // Only field 7 changed.
  const std::string now = ReadDocument(LessonFile(kCourse, 1));
  EXPECT_EQ(lesson::ReplaceField(*lesson::RecordAt(kept, 1), 7, ""), *lesson::RecordAt(now, 1));
  EXPECT_EQ(Caption(248), "-");
}

TEST_F(Ordering, ASentenceWithoutWordsHasNothingToComplete) {
  OpenLesson(10, {Record({",", "."}), Record({Word("two")})});
  EXPECT_EQ(app.state.sentence.SenLetterWordCount, 0);
  EXPECT_FALSE(form->Picture7[1].Visible());
  app.ordering.RestOrder();
  EXPECT_FALSE(form->Picture7[1].Visible());
  EXPECT_EQ(StoredField(1, 7), "");
}

TEST_F(Ordering, OnlyWordsEndingInALowerCaseLetterWrapPastTheLimit) {
  OpenLesson(10, {Record({Word("zzzz"), Word("TV"), Word("aaaa")})});
  EXPECT_EQ(app.ordering.OrderPoolText(), "$aaaa$TV$zzzz$");
  const double row = Tile(1).Top();
  // The limit just left of TV's right edge: TV ends in a capital and stays,
  // zzzz then passes the limit too and starts a new row.
  form->OrderModePicture.SetWidth(Tile(2).Left() + Tile(2).Width() - 1 + 300);
  app.ordering.LayOutTiles();
  EXPECT_EQ(Tile(2).Top(), row);
  EXPECT_GT(Tile(3).Top(), row);
  EXPECT_DOUBLE_EQ(Tile(3).Left(), Tile(1).Left());
  // By length the pool is sorted again from its present order.
  Item("WordOrderTab", 0).SetChecked(false);
  app.ordering.ShowClickSet();
  EXPECT_EQ(app.ordering.OrderPoolText(), "$TV$aaaa$zzzz$");
}

TEST_F(Ordering, TheMenuReSortsSetsThePassMarkAndClearsTheScores) {
  OpenFive();
  ClickWord("The");
  // By length: the sentence starts over and the pool is sorted again.
  menus::WordOrderTab_Click(app, 1);
  EXPECT_TRUE(Item("WordOrderTab", 1).Checked());
  EXPECT_FALSE(Item("WordOrderTab", 0).Checked());
  EXPECT_EQ(app.state.word.OrderSlotIndex, 1);
  EXPECT_EQ(app.ordering.OrderPoolText(),
            "$and$cat$dog$The$the$");  // equal lengths keep their order
  menus::WordOrderTab_Click(app, 0);
  EXPECT_EQ(app.ordering.OrderPoolText(), "$and$cat$dog$The$the$");
  // A pass mark of 100: a stored 83 no longer passes.
  ClickWord("the");
  for (const char* w : {"The", "cat", "and", "the", "dog"}) ClickWord(w);
  ASSERT_EQ(StoredField(1, 7), "83");
  menus::RightNum_Click(app, 0);
  EXPECT_EQ(app.state.reading.OrderRightRes, 100);
  EXPECT_TRUE(Item("RightNum", 0).Checked());
  EXPECT_EQ(Caption(249), "0");
  menus::RightNum_Click(app, 5);
  EXPECT_EQ(Caption(249), "1");
  menus::ClearOrderScores_Click(app);
  EXPECT_EQ(StoredField(1, 7), "");
}

// The main window's frames are outlines with a border: a new shape copies
// the window's first shape, a white fill without a border, which hid the
// lesson bar's fill, the tips' pale yellow and the pointed word, and left
// the tips and the text panes without their border.
TEST_F(Ordering, TheMainWindowsFramesAreOutlinesOverWhatTheyFrame) {
  const struct {
    int shape;
    const char* what;
  } frames[] = {{12, "the completion message"},
                {33, "the lesson bar"},
                {31, "the pointed listen-and-pick word"},
                {32, "the listen-and-pick tip"},
                {26, "the browse success tip"},
                {11, "the word-complete tip"},
                {25, "the sentence dictation's completion prompt"},
                {22, "free spelling's word-correct tip"},
                {14, "free spelling's sentence-complete tip"},
                {2, "the word look-up pop-up"},
                {29, "the word list's hover frame"},
                {9, "the recall pane"},
                {6, "the full-text pane"}};
  for (const auto& f : frames) {
    const ui::Shape& s = form->ModeShape[f.shape];
    EXPECT_EQ(s.FillStyle(), 1) << f.what;
    EXPECT_EQ(s.BackStyle(), 0) << f.what;
    EXPECT_NE(s.BorderStyle(), 0) << f.what;
  }
}

}  // namespace
}  // namespace exercises
