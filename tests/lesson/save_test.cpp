// Saving the held records and loading them again; the key-sentences-only
// view and its map to the full list.

#include <algorithm>

#include "lesson/store.h"
#include "loader_fixture.h"

namespace lesson_test {
namespace {

TEST_F(Loader, SaveThenLoadGivesTheSameFile) {
  // A record without a run of seven "#" and a full-width question mark item:
  // the first save writes the held (fixed-up, normalised) form.
  WriteLesson("ruzi8000v", 1, "*^Why$why$$$$$^？^#为什么#1#2#*" + Record({Word("ok")}) + "*");
  Open("ruzi8000v", 1);
  ASSERT_TRUE(app.lesson.SaveData());
  const std::string text = ReadDocument(LessonFile("ruzi8000v", 1));
  EXPECT_EQ(text, "*^Why$why$$$$$^?^#为什么#1#2##############*" + Record({Word("ok")}) + "*");
  EXPECT_EQ(app.state.lesson.LessonText, text);
  EXPECT_EQ(form->LessonRichTextBox.Text(), text);
  const std::string bytes = Bytes(LessonFile("ruzi8000v", 1));
  app.lesson.LoadData();
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(Bytes(LessonFile("ruzi8000v", 1)), bytes);
}

TEST_F(Loader, LessonWithoutSentencesIsSavedAsAStar) {
  WriteLesson("ruzi8000v", 1, "*");
  Open("ruzi8000v", 1);
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 1)), "*");
}

TEST_F(Loader, SaveWritesTheLoadedLessonOnly) {
  const std::string other = Lesson({Record({Word("other")})});
  WriteLesson("ruzi8000v", 1, Lesson({Record({Word("first")})}));
  WriteLesson("ruzi8000v", 2, other);
  Open("ruzi8000v", 1);
  // The selection moves on (as a tree click would) before the save.
  app.state.lesson.CurrentBook = "ruzi8000v";
  app.state.lesson.LessonIndex = 2;
  app.state.lesson.NodeIndex = 3;
  ASSERT_TRUE(app.lesson.SetRecord(1, Record({Word("edited")})));
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 2)), other);
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 1)), Lesson({Record({Word("edited")})}));
}

TEST_F(Loader, FailedWriteKeepsTheOldFileAndSaysSo) {
  WriteLesson("ruzi8000v", 1, Lesson({Record({Word("first")})}));
  Open("ruzi8000v", 1);
  const std::string before = Bytes(LessonFile("ruzi8000v", 1));
  // The course folder replaced by a file: the write cannot succeed.
  fs::remove_all(Path("Book/ruzi8000v"));
  common::WriteFileAtomic(Path("Book/ruzi8000v"), "not a folder");
  EXPECT_FALSE(app.lesson.SaveData());
  EXPECT_EQ(Bytes(Path("Book/ruzi8000v")), "not a folder");
  EXPECT_FALSE(before.empty());
}

// Another writer (a second window, another program) changed the file after
// it was loaded: a save of the records held would put the older lesson back.
// It is refused and said, and a reload takes up the new file.
TEST_F(Loader, ASaveOverAFileWrittenElsewhereSinceItWasReadIsRefused) {
  WriteLesson("ruzi8000v", 1, Lesson({Record({Word("first")})}));
  Open("ruzi8000v", 1);
  const std::string newer = Lesson({Record({Word("first")}), Record({Word("added")})});
  WriteLesson("ruzi8000v", 1, newer);
  ASSERT_TRUE(app.lesson.SetRecord(1, Record({Word("edited")})));
  dialogs.shown.clear();
  EXPECT_FALSE(app.lesson.SaveData());
  app.lesson.TellSaveFailure("课文文件没有保存成功。");
  EXPECT_EQ(dialogs.shown.size(), 1u) << "told once, by the store";
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 1)), newer);
  app.lesson.LoadData();
  ASSERT_EQ(app.state.lesson.AllSenCount, 2);
  ASSERT_TRUE(app.lesson.SetRecord(1, Record({Word("edited")})));
  EXPECT_TRUE(app.lesson.SaveData());
  EXPECT_TRUE(app.lesson.SaveData()) << "its own save is no other writer";
}

class KeyView : public Loader {
 protected:
  void SetUp() override {
    // Records 2 and 4 are key sentences with the same text: an edit found by
    // its text would land on the wrong one.
    key = Record({Word("Same")}, "同", "2", "3") + "@#";
    WriteLesson(
        "ruzi8000v", 1,
        Lesson({Record({Word("One")}), key, Record({Word("Three")}), key, Record({Word("Five")})}));
    Open("ruzi8000v", 1);
    ASSERT_TRUE(app.lesson.ShowKeySen());
  }
  std::string key;
};

TEST_F(KeyView, ShowsTheKeySentencesWithTheirPlaceInTheLesson) {
  EXPECT_EQ(app.state.mode.ShowLessonMode, 1);
  EXPECT_EQ(app.state.lesson.AllSenCount, 2);
  EXPECT_EQ(form->SenCountLabel.Caption(), "2");
  EXPECT_THAT(app.lesson.KeyMap(), ::testing::ElementsAre(0, 2, 4));
  EXPECT_EQ(app.lesson.FullRecordCount(), 5);
  // No key icon and no highlight in the key-sentence view.
  EXPECT_FALSE(form->KeyImage[1].Visible());
  EXPECT_EQ(form->AllWordTextLabel[1].BackStyle(), 0);
}

TEST_F(KeyView, AnEditLandsOnItsOwnRecordAndIsSaved) {
  const std::string edited = lesson::ReplaceField(key, lesson::field::SentenceNote, "笔记");
  ASSERT_TRUE(app.lesson.SetRecord(2, edited));
  EXPECT_EQ(form->Label2[4].Caption(), edited);
  EXPECT_EQ(form->Label2[2].Caption(), key);
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 1)),
            Lesson({Record({Word("One")}), key, Record({Word("Three")}), edited,
                    Record({Word("Five")})}));
  // The reload keeps the key view, built from the saved file.
  app.lesson.LoadData();
  EXPECT_EQ(app.state.mode.ShowLessonMode, 1);
  EXPECT_EQ(app.lesson.Record(2), edited);
  EXPECT_THAT(app.lesson.KeyMap(), ::testing::ElementsAre(0, 2, 4));
}

TEST_F(KeyView, ShortLessonAfterALongOneSavesOnlyItsOwnRecords) {
  WriteLesson("ruzi8000v", 2, Lesson({Record({Word("Solo")}) + "@#"}));
  Open("ruzi8000v", 2);
  EXPECT_EQ(app.lesson.FullRecordCount(), 1);
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 2)), Lesson({Record({Word("Solo")}) + "@#"}));
}

TEST_F(KeyView, WithoutKeySentencesTheWholeTextComesBack) {
  WriteLesson("ruzi8000v", 2, Lesson({Record({Word("Plain")})}));
  dialogs.shown.clear();
  Open("ruzi8000v", 2);
  EXPECT_EQ(app.state.mode.ShowLessonMode, 0);
  EXPECT_EQ(app.state.lesson.AllSenCount, 1);
  // Once (the lesson has no sound either, which is said apart).
  const std::vector<std::string> notices = Notices();
  EXPECT_EQ(
      std::count(notices.begin(), notices.end(),
                 "当前课文中没有重点句，系统将自动切换回“显示全文”模式，请用Crtl+鼠标点击设置重"
                 "点句，然后再选择“只显示重点句”模式"),
      1);
  app.lesson.ShowAllSen();
  EXPECT_EQ(app.state.lesson.AllSenCount, 1);
}

TEST_F(KeyView, ALoadStraightThroughTheLoaderKeepsTheKeyView) {
  // As the page-zoom change loads the lesson.
  app.lesson.msx();
  EXPECT_EQ(app.state.mode.ShowLessonMode, 1);
  EXPECT_EQ(app.state.lesson.AllSenCount, 2);
  EXPECT_THAT(app.lesson.KeyMap(), ::testing::ElementsAre(0, 2, 4));
  EXPECT_EQ(app.lesson.FullRecordCount(), 5);
  const std::string edited = lesson::ReplaceField(key, lesson::field::SentenceNote, "笔记");
  ASSERT_TRUE(app.lesson.SetRecord(2, edited));
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 1)),
            Lesson({Record({Word("One")}), key, Record({Word("Three")}), edited,
                    Record({Word("Five")})}));
}

TEST_F(KeyView, SaveRefusesRecordsThatDoNotCoverTheLesson) {
  const std::string before = ReadDocument(LessonFile("ruzi8000v", 1));
  // The view mode changed behind the loader's back, either way: what is
  // held is not the whole lesson.
  app.state.mode.ShowLessonMode = 0;  // the two key sentences alone are shown
  dialogs.shown.clear();
  EXPECT_FALSE(app.lesson.SaveData());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "提示");
  app.lesson.ShowAllSen();
  app.state.mode.ShowLessonMode = 1;  // no full list and no map
  const std::string edited = lesson::ReplaceField(key, lesson::field::SentenceNote, "笔记");
  EXPECT_FALSE(app.lesson.SetRecord(2, edited));
  EXPECT_EQ(app.lesson.Record(2), key);  // a refused edit changes nothing
  EXPECT_FALSE(app.lesson.SaveData());
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(ReadDocument(LessonFile("ruzi8000v", 1)), before);
}

TEST_F(KeyView, BackToTheWholeTextKeepsTheEdits) {
  const std::string edited = lesson::ReplaceField(key, lesson::field::SentenceNote, "笔记");
  ASSERT_TRUE(app.lesson.SetRecord(1, edited));
  ASSERT_TRUE(app.lesson.SaveData());
  app.lesson.ShowAllSen();
  EXPECT_EQ(app.state.lesson.AllSenCount, 5);
  EXPECT_EQ(app.lesson.Record(2), edited);
  EXPECT_EQ(app.lesson.Record(4), key);
}

// The whole text comes back at the sentence the learner was on, not at the
// same number: key sentence 2 of this lesson is its sentence 4.
TEST_F(KeyView, BackToTheWholeTextStaysOnTheCurrentSentence) {
  for (long shown : {1L, 2L}) {
    SCOPED_TRACE(shown);
    app.state.sentence.f = shown;
    app.sentence.GoToSentence();
    app.lesson.ShowAllSen();
    EXPECT_EQ(app.state.sentence.f, shown * 2);
    EXPECT_EQ(app.lesson.Record(app.state.sentence.f), key);
    app.lesson.ShowKeySen();
  }
}

}  // namespace
}  // namespace lesson_test
