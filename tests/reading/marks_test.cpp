// The two marks a Ctrl+click toggles in the lesson file, byte for byte:
// the key-sentence mark "@#" at a record's end and the new-word mark "◆"
// in a word item; the modifiers come from the click itself.

#include <filesystem>
#include <string>
#include <utility>

#include "reading/reading_fixture.h"

namespace reading_test {
namespace {

namespace fs = std::filesystem;

class Marks : public ReadingView {
 protected:
  static constexpr const char* kCourse = "ruzi8000v";
  // 1: "@#" inside (a note ending in "@"), not at the end; labels 1 Keep,
  //    2 ',', 3 it, 4 closing.
  // 2: "@" in its Chinese, not at the end; labels 5 Two, 6 closing.
  // 3: a key sentence whose record also holds "@#" inside; 7 Three, 8 closing.
  void OpenThree() {
    one = lesson::ReplaceField(Tokens({Word("Keep"), ",", Word("it")}, "留着"),
                               lesson::field::SentenceNote, "记@");
    two = Tokens({Word("Two")}, "有@号", "3", "4");
    three = lesson::ReplaceField(Tokens({Word("Three")}, "三", "5", "6"),
                                 lesson::field::SentenceNote, "又@") +
            "@#";
    Open({one, two, three});
    original = Bytes(LessonFile(kCourse, 1));
  }
  std::string File() { return ReadDocument(LessonFile(kCourse, 1)); }
  void CtrlClick(int k, int button = ui::kLeftButton) {
    W(k).RaiseMouseDown(button, ui::kCtrlMask, 0, 0);
    W(k).RaiseMouseUp(button, ui::kCtrlMask, 0, 0);
  }
  std::string one, two, three, original;
};

TEST_F(Marks, CtrlClickMarksAKeySentenceAndASecondRestoresTheFile) {
  OpenThree();
  // The loader highlights a record holding "@" after its English; the
  // toggle goes by the final "@#" only.
  const int five = W(5).BackStyle();
  CtrlClick(1);
  EXPECT_EQ(File(), Lesson({one + "@#", two, three}));
  // Every label of the sentence, its closing label too, highlighted.
  for (int k : {1, 2, 3, 4}) EXPECT_EQ(W(k).BackStyle(), 1) << k;
  EXPECT_EQ(W(5).BackStyle(), five);
  EXPECT_TRUE(form->IconImage[28].Visible());
  CtrlClick(3);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  for (int k : {1, 2, 3, 4}) EXPECT_EQ(W(k).BackStyle(), 0) << k;

  // "@" not at the end is no mark: marking appends "@#".
  CtrlClick(5);
  EXPECT_EQ(File(), Lesson({one, two + "@#", three}));
  CtrlClick(5);
  // Unmarking takes off only the final "@#", not the one inside.
  CtrlClick(7);
  EXPECT_EQ(File(), Lesson({one, two, std::string(lesson::WithoutFinalKeyMark(three))}));
  EXPECT_FALSE(form->KeyImage[3].Visible());
  CtrlClick(7);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
}

TEST_F(Marks, CtrlRightClickTogglesTheNewWordMarkOfTheWordsOwnItem) {
  OpenThree();
  CtrlClick(1, ui::kRightButton);
  const std::string marked = lesson::ReplaceField(one, 0, "^Keep$keep$◆$$$$^,^it$it$$$$$^");
  EXPECT_EQ(File(), Lesson({marked, two, three}));
  EXPECT_EQ(W(1).ForeColor(), static_cast<ui::Color>(app.state.view.WordColor));
  EXPECT_EQ(form->SenWordLabel[1].ForeColor(), static_cast<ui::Color>(app.state.view.WordColor));
  CtrlClick(1, ui::kRightButton);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  EXPECT_EQ(W(1).ForeColor(), W(0).ForeColor());
  // An item without "$" has no mark: nothing changes, nothing is saved.
  app.state.word.AllCurrentWord = 2;
  app.reading.SenStartMark = 0;
  app.state.keys.AllSetWord = true;
  const auto time = fs::last_write_time(LessonFile(kCourse, 1));
  app.reading.SetAllKeyWord();
  app.state.keys.AllSetWord = false;
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  EXPECT_EQ(fs::last_write_time(LessonFile(kCourse, 1)), time);
}

TEST_F(Marks, OnlyTheClicksOwnModifiersMark) {
  OpenThree();
  // A Ctrl key-up lost on the way: the flag says held, the click says not.
  app.state.keys.AllSetWord = true;
  W(1).RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  W(1).RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  W(3).RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  EXPECT_TRUE(app.state.keys.AllSetWord);
  // A long press marks by the keys of its press.
  app.state.keys.AllSetWord = false;
  W(5).RaiseMouseDown(ui::kLeftButton, ui::kCtrlMask, 0, 0);
  clock.Advance(300);
  W(5).RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(File(), Lesson({one, lesson::ReplaceField(two, 0, "^Two$two$◆$$$$^") + "@#", three}));
}

TEST_F(Marks, TheRecallRightClickMarksByItsOwnCtrl) {
  OpenThree();
  Open({one, two, three}, 3);  // the recall view
  app.reading.calls.SetSenKeyWord = [this] { app.editors.SetSenKeyWord(); };
  ui::TextBox& box = form->Text2[1];
  // On "Keep" with the flag stuck at held: no mark.
  app.state.keys.SenSetWord = true;
  box.RaiseMouseUp(ui::kRightButton, 0, 5, 10);
  ASSERT_EQ(app.state.word.CurrentWord, "keep");
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  EXPECT_TRUE(app.state.keys.SenSetWord);
  // Ctrl on the click itself, the flag clear: the word is marked.
  app.state.keys.SenSetWord = false;
  box.RaiseMouseUp(ui::kRightButton, ui::kCtrlMask, 5, 10);
  EXPECT_EQ(File(),
            Lesson({lesson::ReplaceField(one, 0, "^Keep$keep$◆$$$$^,^it$it$$$$$^"), two, three}));
  EXPECT_FALSE(app.state.keys.SenSetWord);
}

// A left Ctrl+click on a recall line marks its sentence as in the other
// views, a second one unmarks it; a plain click marks nothing, whatever the
// held-key flag says.
TEST_F(Marks, TheRecallCtrlClickMarksTheSentence) {
  OpenThree();
  Open({one, two, three}, 3);
  ui::TextBox& box = form->Text2[2];
  app.state.keys.AllSetWord = true;
  box.RaiseMouseUp(ui::kLeftButton, 0, 5, 10);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
  app.state.keys.AllSetWord = false;
  box.RaiseMouseUp(ui::kLeftButton, ui::kCtrlMask, 5, 10);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(File(), Lesson({one, two + "@#", three}));
  EXPECT_TRUE(W(5).BackStyle() == 1 && W(6).BackStyle() == 1);
  box.RaiseMouseUp(ui::kLeftButton, ui::kCtrlMask, 5, 10);
  EXPECT_EQ(Bytes(LessonFile(kCourse, 1)), original);
}

TEST_F(Marks, InTheKeySentenceViewANewWordLandsOnItsOwnRecord) {
  // Two key sentences with the same text: only the one clicked changes.
  const std::string key = Tokens({Word("Same")}, "同", "2", "3") + "@#";
  Open({Tokens({Word("One")}), key, Tokens({Word("Mid")}), key});
  ASSERT_TRUE(app.lesson.ShowKeySen());
  app.reading.SetEnglishMode();
  ASSERT_EQ(app.state.lesson.AllSenCount, 2);
  // Shown sentence 2: labels 3 Same, 4 closing.
  CtrlClick(3, ui::kRightButton);
  const std::string marked = lesson::ReplaceField(key, 0, "^Same$same$◆$$$$^");
  EXPECT_EQ(File(), Lesson({Tokens({Word("One")}), key, Tokens({Word("Mid")}), marked}));
  // No key-sentence marking in this view.
  CtrlClick(1);
  EXPECT_EQ(File(), Lesson({Tokens({Word("One")}), key, Tokens({Word("Mid")}), marked}));
}

// Among the key sentences shown alone the merges refuse, so neither merge
// item is offered there, neighbours in the whole lesson or not.
TEST_F(Marks, InTheKeySentenceViewNoMergeIsOffered) {
  const std::string k1 = Tokens({Word("First")}, "一", "1", "2") + "@#";
  const std::string k2 = Tokens({Word("Second")}, "二", "2", "3") + "@#";
  const std::string k3 = Tokens({Word("Third")}, "三", "5", "6") + "@#";
  Open({Tokens({Word("Lead")}), k1, k2, Tokens({Word("Gap")}), k3});
  ASSERT_TRUE(app.lesson.ShowKeySen());
  app.reading.SetEnglishMode();
  ASSERT_EQ(app.state.lesson.AllSenCount, 3);
  auto& s = app.state.sentence;
  auto offered = [&](long f) {
    s.f = f;
    app.sentence.GoToSentence();
    return std::pair{app.form2().Item("TwoSen", 0).Enabled(),
                     app.form2().Item("TwoSen", 1).Enabled()};
  };
  for (long f = 1; f <= 3; ++f) EXPECT_EQ(offered(f), std::pair(false, false)) << f;
  // Back in the whole text both neighbours of a middle sentence merge.
  app.lesson.ShowAllSen();
  ASSERT_EQ(app.state.lesson.AllSenCount, 5);
  EXPECT_EQ(offered(3), std::pair(true, true));
}

// The word menu's key-sentence item describes the sentence in study, not
// the one the full text last walked.
TEST_F(Marks, TheWordMenusKeySentenceItemDescribesTheCurrentSentence) {
  // Labels 1 One, 2 closing; 3 Two, 4 closing; sentence 2 a key sentence.
  Open({Tokens({Word("One")}), Tokens({Word("Two")}, "二", "3", "4") + "@#"});
  ASSERT_EQ(W(3).BackStyle(), 1);
  ASSERT_EQ(W(1).BackStyle(), 0);
  app.lookup.BindMenus(app.form2());
  app.state.mode.ModeIndex = 2;
  const struct {
    long f, walked;
    const char* caption;
  } cases[] = {{1, 2, "将当前句设为重点句"}, {2, 0, "取消当前句为重点句"}};
  for (const auto& c : cases) {
    app.reading.SenStartMark = c.walked;
    app.state.sentence.f = c.f;
    app.sentence.GoToSentence();
    app.lookup.WordMoreSet();
    EXPECT_EQ(app.form2().Item("WordSetSen").Caption(), c.caption) << c.f;
  }
}

TEST_F(Marks, AFailedSaveIsToldOnce) {
  OpenThree();
  fs::remove_all(Path(std::string("Book/") + kCourse));
  common::WriteFileAtomic(Path(std::string("Book/") + kCourse), "not a folder");
  dialogs.shown.clear();
  CtrlClick(1);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace reading_test
