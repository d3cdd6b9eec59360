// The notebook course (import, removal, choice, rename) and the sentence
// notes, on a lesson open on fakes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "lesson/format.h"
#include "lookup/lookup.h"
#include "menus/form2.h"
#include "platform/sounds/fake_interface_sounds.h"
#include "reading/reading_fixture.h"

namespace {

namespace fs = std::filesystem;
using reading_test::Lesson;
using reading_test::Record;
using reading_test::Word;

const char* const kBook = "我的笔记本";

class Notebook : public reading_test::ReadingView {
 protected:
  Notebook() : sounds(clock) {
    app.sounds = &sounds;
    app.lookup.BindMenus(app.form2());
    one = Record({Word("one")}, "一", "1", "2");
    two = Record({Word("two")}, "二", "3", "4.5") + "@#";
    three = Record({Word("three")}, "三", "5", "6");
  }
  void OpenSource() {
    Open({one, two, three});
    app.state.lesson.LessonIndex = 1;
  }
  void Current(long n) {
    app.state.sentence.f = n;
    app.sentence.GoToSentence();
  }
  std::string Note(long n) {
    return lesson::MakeNoteRecord(n == 1 ? one : n == 2 ? two : three, kCourse, "1");
  }
  fs::path NotebookFile(int n) {
    return Path(std::string("Book/") + kBook + "/" + std::to_string(n) + ".dat");
  }
  void OpenNotebook(int n, long node = 0) {
    lesson_test::Loader::Open(kBook, n, node);
    app.state.mode.ShowLessonMode = 0;
  }
  lookup::Notebooks& notebooks() { return app.lookup.notebooks; }
  // The learner's typing in a note box: its text, then the key's release.
  void Type(ui::TextBox& box, const std::string& text) {
    box.SetText(text);
    int key = 65;
    ui::Invoke(box.OnKeyUp, key, 0);
  }

  platform::FakeInterfaceSounds sounds;
  std::string one, two, three;
};

TEST_F(Notebook, AnImportAppendsTheRecordWithItsSourceAndConfirms) {
  OpenSource();
  Current(2);
  ASSERT_TRUE(notebooks().SetNote());
  // The key mark moves behind the source field.
  const std::string n = Note(2);
  EXPECT_EQ(n.substr(n.size() - 3), "#@#");
  EXPECT_NE(n.find(std::string("#") + kCourse + "~1#@#"), std::string::npos);
  EXPECT_EQ(ReadDocument(NotebookFile(1)), "*" + n + "*");
  EXPECT_TRUE(form->Picture7[23].Visible());
  ASSERT_FALSE(sounds.Log().empty());
  EXPECT_NE(sounds.Log().back().find("Reg.wav"), std::string::npos);
  // Twice: stored twice; the earlier records stay.
  ASSERT_TRUE(notebooks().SetNote());
  Current(1);
  ASSERT_TRUE(notebooks().SetNote());
  EXPECT_EQ(ReadDocument(NotebookFile(1)), "*" + n + "*" + n + "*" + Note(1) + "*");
}

TEST_F(Notebook, TheChosenNotebookTakesTheImportAndAnIndexOutsideTheTenCountsAsOne) {
  OpenSource();
  Current(1);
  notebooks().CurrentNoteIndex_Click(2);
  EXPECT_EQ(app.state.note.NoteBookIndex, 3);
  for (ui::MenuItem* item : app.form2().Group("CurrentNoteIndex"))
    EXPECT_EQ(item->Checked(), item->Index() == 2);
  ASSERT_TRUE(notebooks().SetNote());
  EXPECT_EQ(ReadDocument(NotebookFile(3)), "*" + Note(1) + "*");
  for (long bad : {0L, 11L, -4L}) {
    app.state.note.NoteBookIndex = bad;
    EXPECT_EQ(notebooks().Target(), 1) << bad;
  }
}

TEST_F(Notebook, AnImportNeverWritesOverANotebookItCannotReadOrWrite) {
  OpenSource();
  Current(1);
  // The notebook's name taken by a folder: it cannot be read.
  fs::create_directories(NotebookFile(1) / "inside");
  EXPECT_FALSE(notebooks().SetNote());
  EXPECT_TRUE(fs::is_directory(NotebookFile(1) / "inside"));
  EXPECT_FALSE(form->Picture7[23].Visible());
  ASSERT_FALSE(Notices().empty());
  // A notebook text without its closing "*" keeps its last record apart.
  fs::remove_all(NotebookFile(1));
  common::SaveTextDocument(NotebookFile(1), "*" + Note(3));
  ASSERT_TRUE(notebooks().SetNote());
  EXPECT_EQ(ReadDocument(NotebookFile(1)), "*" + Note(3) + "*" + Note(1) + "*");
  // No current sentence: nothing.
  app.state.sentence.f = 0;
  EXPECT_FALSE(notebooks().SetNote());
}

TEST_F(Notebook, RemovingASentenceKeepsTheOthersAndOpensTheOneAfterIt) {
  common::SaveTextDocument(NotebookFile(1), "*" + Note(1) + "*" + Note(2) + "*" + Note(3) + "*");
  OpenNotebook(1);
  ASSERT_EQ(app.state.lesson.AllSenCount, 3);
  Current(2);
  notebooks().ImportOrRemove();
  EXPECT_EQ(ReadDocument(NotebookFile(1)), "*" + Note(1) + "*" + Note(3) + "*");
  EXPECT_EQ(app.state.lesson.AllSenCount, 2);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(Notices().back(), "已将当前句从笔记本中删除（快捷键：Shift+鼠标点击句子）");
  // The last one: the one before it becomes current.
  Current(2);
  notebooks().ToDel();
  EXPECT_EQ(ReadDocument(NotebookFile(1)), "*" + Note(1) + "*");
  EXPECT_EQ(app.state.sentence.f, 1);
}

TEST_F(Notebook, RemovingIsRefusedWhileOnlyKeySentencesShow) {
  const std::string text = "*" + Note(1) + "*" + Note(2) + "*";
  common::SaveTextDocument(NotebookFile(1), text);
  OpenNotebook(1);
  Current(1);
  app.state.mode.ShowLessonMode = 1;
  notebooks().ImportOrRemove();
  EXPECT_EQ(Notices().back(), "请切换回“显示全文”模式再删除");
  EXPECT_EQ(ReadDocument(NotebookFile(1)), text);
}

TEST_F(Notebook, RemovingTheOnlySentenceDeletesTheNotebookAndLeavesTheCourse) {
  // Node 2 of the tree: the first lesson of the first course.
  catalogue::Controls tree;
  tree.Form1 = form.get();
  tree.TreeView1 = &form->TreeView1;
  app.catalogue.Bind(tree);
  form->TreeView1.Add(nullptr, ui::TreeRelation::kLast, kCourse, kCourse);
  form->TreeView1.Add(kCourse, ui::TreeRelation::kChild, "l1", "第一课");
  WriteLesson(kCourse, 1, Lesson({one, two, three}));
  common::SaveTextDocument(NotebookFile(1), "*" + Note(1) + "*");
  OpenNotebook(1);
  Current(1);
  app.state.mode.ModeIndex = 4;
  Item("ShowTextMode", 0).SetChecked(false);
  notebooks().ToDel();
  EXPECT_FALSE(fs::exists(NotebookFile(1)));
  EXPECT_EQ(app.state.lesson.NodeIndex, 2);
  EXPECT_EQ(app.state.lesson.LoadedBook, kCourse);
  EXPECT_EQ(app.state.mode.ModeIndex, 1);
  EXPECT_EQ(app.state.mode.ShowLessonMode, 0);
  EXPECT_TRUE(Item("ShowTextMode", 0).Checked());
  EXPECT_FALSE(Item("ShowTextMode", 1).Checked());
  EXPECT_TRUE(fs::exists(Path("SETTING/SetFile.dat")));
}

// A note still being typed when its sentence is removed goes with the
// sentence: written after the removal, it would bring the removed sentence,
// or the deleted notebook, back.
TEST_F(Notebook, ANoteBeingTypedNeverBringsARemovedSentenceBack) {
  WriteLesson(kCourse, 1, Lesson({one, two, three}));
  common::SaveTextDocument(NotebookFile(1), "*" + Note(1) + "*" + Note(2) + "*");
  OpenNotebook(1);
  Current(1);
  Type(form->SenNoteText, "typed");
  notebooks().ToDel();
  const std::string left = ReadDocument(NotebookFile(1));
  EXPECT_EQ(lesson::CutRecords(left).size(), 1u) << left;
  EXPECT_EQ(left.find("一"), std::string::npos) << left;
  EXPECT_EQ(app.state.lesson.AllSenCount, 1);
  // The only sentence: the notebook stays deleted.
  Current(1);
  Type(form->SenNoteText, "typed again");
  notebooks().ToDel();
  EXPECT_FALSE(fs::exists(NotebookFile(1)));
  EXPECT_EQ(Notices().back(), "已将当前句从笔记本中删除（快捷键：Shift+鼠标点击句子）");
}

// The record appended is the one sentence the lesson reader finds more,
// also in a file a text editor saved with a line break at its end.
TEST(NotebookText, AnImportAppendsExactlyOneSentence) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"", "*r*"},           {" \r\n", "*r*"}, {"*a*", "*a*r*"},    {"*a*\r\n", "*a*r*"},
      {"\r\n*a* ", "*a*r*"}, {"*a", "*a*r*"},  {"x*a*", "*x*a*r*"},
  };
  for (const auto& c : cases) {
    const std::string text = lookup::AppendNotebookRecord(c.text, "r");
    EXPECT_EQ(text, c.want) << c.text;
    const bool blank = std::string(c.text).find_first_not_of(" \r\n") == std::string::npos;
    EXPECT_EQ(lesson::SentenceCount(text), (blank ? 0 : lesson::SentenceCount(c.text)) + 1)
        << c.text;
  }
}

TEST(NotebookNames, ARenameKeepsTheListWellFormed) {
  const struct {
    const char* list;
    int k;
    const char* name;
    const char* want;
  } cases[] = {
      {"^a^b^c^", 1, "新名", "^a^新名^c^"},
      {"^a^b^c^", 4, "e", "^a^b^c^第4笔记本^e^"},
      {"^a^", 0, "x^y\r\nz", "^x＾yz^"},
      {"", 0, "one", "^one^"},
      // The first character opens the list, as the tree reads it.
      {"第1笔记本^第2笔记本^", 0, "X", "^X^第2笔记本^"},
      {"\r\n^a^b^", 1, "X", "^a^X^"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lookup::RenameInNameList(c.list, c.k, c.name), c.want) << c.list;
}

TEST_F(Notebook, TheRenamePanelNamesTheOpenNotebookEverywhere) {
  fs::create_directories(Path("SETTING/BookList"));
  common::SaveTextDocument(Path(std::string("SETTING/BookList/") + kBook + ".dat"), "^甲^乙^");
  fs::create_directories(Path("SETTING/Results"));
  common::SaveTextDocument(Path(std::string("SETTING/Results/") + kBook + ".dat"), "^★甲^☆乙^");
  common::SaveTextDocument(NotebookFile(2), "*" + Note(1) + "*");
  OpenNotebook(2);
  form->Label1[1].SetCaption("乙");
  Item("irk", 0).OnClick();
  ASSERT_TRUE(form->Picture7[53].Visible());
  EXPECT_EQ(form->Text1[9].Text(), "乙");
  form->Text1[9].SetText("生词^本");
  form->Command12[34].OnClick();
  EXPECT_FALSE(form->Picture7[53].Visible());
  EXPECT_EQ(ReadDocument(Path(std::string("SETTING/BookList/") + kBook + ".dat")), "^甲^生词＾本^");
  EXPECT_EQ(ReadDocument(Path(std::string("SETTING/Results/") + kBook + ".dat")),
            "^★甲^☆生词＾本^");
  for (int i : {1, 7}) EXPECT_EQ(form->Label1[i].Caption(), "生词＾本") << i;
  EXPECT_EQ(Item("CurrentNoteIndex", 1).Caption(), "生词＾本");
  // The dictation completed afterwards stars the renamed item.
  app.results.MarkLessonComplete();
  EXPECT_EQ(ReadDocument(Path(std::string("SETTING/Results/") + kBook + ".dat")),
            "^★甲^★生词＾本^");
}

// The panel names the notebook it was opened for: another notebook opened
// while it stays up keeps its name and title, a name that is part of
// another's changes only its own item, and a missing results file is not
// made.
TEST_F(Notebook, TheRenameActsOnlyOnTheNotebookItWasOpenedFor) {
  const fs::path list = Path(std::string("SETTING/BookList/") + kBook + ".dat");
  fs::create_directories(list.parent_path());
  common::SaveTextDocument(list, "^本^本子^");
  common::SaveTextDocument(NotebookFile(1), "*" + Note(1) + "*");
  common::SaveTextDocument(NotebookFile(2), "*" + Note(2) + "*");
  OpenNotebook(1);
  form->Label1[1].SetCaption("本");
  Item("irk", 0).OnClick();
  OpenNotebook(2);
  form->Label1[1].SetCaption("本子");
  const std::string second = Item("CurrentNoteIndex", 1).Caption();
  form->Text1[9].SetText("新本");
  form->Command12[34].OnClick();
  EXPECT_EQ(ReadDocument(list), "^新本^本子^");
  EXPECT_EQ(form->Label1[1].Caption(), "本子");
  EXPECT_EQ(Item("CurrentNoteIndex", 0).Caption(), "新本");
  EXPECT_EQ(Item("CurrentNoteIndex", 1).Caption(), second);
  EXPECT_FALSE(fs::exists(Path(std::string("SETTING/Results/") + kBook + ".dat")));
  // Cancelled, nothing is written.
  Item("irk", 0).OnClick();
  form->Text1[9].SetText("不要");
  form->Command12[35].OnClick();
  EXPECT_EQ(ReadDocument(list), "^新本^本子^");
  // A blank name would leave a blank row in the tree: refused, saying why,
  // and the panel stays for another.
  for (const char* blank : {"", "  "}) {
    Item("irk", 0).OnClick();
    form->Text1[9].SetText(blank);
    dialogs.shown.clear();
    form->Command12[34].OnClick();
    ASSERT_EQ(dialogs.shown.size(), 1u) << "\"" << blank << "\"";
    EXPECT_EQ(dialogs.shown.back().text, "笔记本名称不能为空。");
    EXPECT_TRUE(form->Picture7[53].Visible());
    EXPECT_EQ(ReadDocument(list), "^新本^本子^");
    form->Command12[35].OnClick();
  }
}

// ---- Sentence notes ----------------------------------------------------------

TEST_F(Notebook, ANoteReplacesItsFieldOnlyAndItsIconFollows) {
  const std::string passed = lesson::ReplaceField(one, lesson::field::DictationPassed, "1");
  Open({passed, two});
  Current(1);
  Type(form->SenNoteText, "a # and * note");
  EXPECT_EQ(form->AllNoteText.Text(), "a # and * note");
  form->SenNoteText.RaiseLostFocus();
  const std::string stored = app.lesson.Record(1);
  EXPECT_EQ(lesson::Field(stored, lesson::field::SentenceNote), "a ＃ and ＊ note");
  EXPECT_EQ(lesson::Field(stored, lesson::field::DictationPassed), "1");
  EXPECT_EQ(lesson::FieldCount(stored), lesson::FieldCount(passed));
  EXPECT_TRUE(form->NoteImage[1].Visible());
  const std::string saved = ReadDocument(LessonFile(kCourse, 1));
  EXPECT_NE(saved.find("a ＃ and ＊ note"), std::string::npos);
  // Emptied in the panel's box: the field empties and the icon hides.
  Type(form->AllNoteText, "");
  EXPECT_EQ(form->SenNoteText.Text(), "");
  form->AllNoteText.RaiseLostFocus();
  EXPECT_EQ(lesson::Field(app.lesson.Record(1), lesson::field::SentenceNote), "");
  EXPECT_FALSE(form->NoteImage[1].Visible());
  // Pasted into the panel's box from its edit menu: a right press, then the
  // text without a key; leaving the box writes the pasted note.
  form->Picture7[22].SetVisible(true);
  ASSERT_TRUE(form->AllNoteText.TakesInput());
  form->AllNoteText.RaiseMouseDown(ui::kRightButton, 0, 0, 0);
  form->AllNoteText.HostTextEdited("pasted");
  EXPECT_EQ(form->SenNoteText.Text(), "pasted");
  form->AllNoteText.RaiseLostFocus();
  EXPECT_EQ(lesson::Field(app.lesson.Record(1), lesson::field::SentenceNote), "pasted");
}

TEST_F(Notebook, ANoteTypedIsWrittenToItsOwnSentenceWhenAnotherOpens) {
  Open({one, two});
  Current(1);
  Type(form->SenNoteText, "first");
  // A click elsewhere changes the sentence without taking the focus.
  Current(2);
  EXPECT_EQ(lesson::Field(app.lesson.Record(1), lesson::field::SentenceNote), "first");
  EXPECT_EQ(lesson::Field(app.lesson.Record(2), lesson::field::SentenceNote), "");
  EXPECT_EQ(form->SenNoteText.Text(), "");
  // And at the exit.
  Type(form->SenNoteText, "second");
  app.lookup.Finish();
  app.lesson.LoadData();
  EXPECT_EQ(lesson::Field(app.lesson.Record(2), lesson::field::SentenceNote), "second");
}

TEST_F(Notebook, ANoteWrittenWhileOnlyKeySentencesShowReachesTheFile) {
  Open({one, two, three});
  ASSERT_TRUE(app.lesson.ShowKeySen());
  Current(1);
  Type(form->SenNoteText, "key");
  form->SenNoteText.RaiseLostFocus();
  app.lesson.ShowAllSen();
  EXPECT_EQ(lesson::Field(app.lesson.Record(2), lesson::field::SentenceNote), "key");
  EXPECT_NE(ReadDocument(LessonFile(kCourse, 1)).find("#key#"), std::string::npos);
}

TEST_F(Notebook, TheWordMenusNoteItemOpensThePanelWithTheNote) {
  Open({lesson::ReplaceField(one, lesson::field::SentenceNote, "  old note "), two});
  Current(1);
  form->WordPicture.Move(300, 600);
  Item("WordSetAll").OnClick();
  ui::PictureBox& panel = form->Picture7[22];
  EXPECT_TRUE(panel.Visible());
  EXPECT_EQ(panel.Left(), 300);
  EXPECT_EQ(panel.Top(), 600);
  EXPECT_EQ(form->AllNoteText.Text(), "old note");
  form->Command12[12].OnClick();
  EXPECT_FALSE(panel.Visible());
}

TEST_F(Notebook, TheLinkEditorRelinksTheSentencesWordsAndNothingElse) {
  Open({Record({Word("Look"), " ", Word("look"), " ", Word("looks")}), Record({Word("look")})});
  Current(1);
  form->WordPicture.SetVisible(true);
  form->WordEnglishTextLabel.SetCaption("look");
  app.lookup.EditWordEnglish();
  ASSERT_TRUE(form->Text1[5].Visible());
  form->Text1[5].SetText("peer");
  form->Text1[5].RaiseKeyDown(13, 0);
  EXPECT_FALSE(form->Text1[5].Visible());
  const std::string saved = ReadDocument(LessonFile(kCourse, 1));
  EXPECT_NE(saved.find("^Look$peer$"), std::string::npos);
  EXPECT_NE(saved.find("^look$peer$"), std::string::npos);
  EXPECT_NE(saved.find("^looks$looks$"), std::string::npos);
  EXPECT_NE(saved.find("*^look$look$"), std::string::npos);  // the other sentence
  // An empty link changes nothing.
  const std::string before = ReadDocument(LessonFile(kCourse, 1));
  form->WordEnglishTextLabel.SetCaption("peer");
  app.lookup.EditWordEnglish();
  form->Text1[5].SetText("  ");
  form->Text1[5].RaiseLostFocus();
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), before);
  // The file changed by another writer since: the link is not saved, and
  // the learner is told that once, without a word of it lasting a while.
  const std::string newer = lesson::JoinRecords({Record({Word("peer")})});
  ASSERT_TRUE(common::SaveTextDocument(LessonFile(kCourse, 1), newer));
  dialogs.shown.clear();
  Current(1);
  form->WordEnglishTextLabel.SetCaption("peer");
  app.lookup.EditWordEnglish();
  form->Text1[5].SetText("gaze");
  form->Text1[5].RaiseLostFocus();
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), newer);
  EXPECT_EQ(Notices(), std::vector<std::string>{"课文文件已被改写，刚才的修改没有保存，以免覆盖新的"
                                                "内容。请重新打开本课后再修改。"});
}

// ---- Word menu commands and the new-word colour ------------------------------

TEST_F(Notebook, SettingAWordNewTwiceLeavesTheLessonAsItWas) {
  Open({one, two});
  Current(1);
  const std::string before = ReadDocument(LessonFile(kCourse, 1));
  app.state.word.AllCurrentWord = app.reading.SenStartMark + 1;
  Item("AddKeyWord").OnClick();
  EXPECT_NE(ReadDocument(LessonFile(kCourse, 1)), before);
  EXPECT_FALSE(app.state.keys.AllSetWord);
  Item("AddKeyWord").OnClick();
  EXPECT_EQ(ReadDocument(LessonFile(kCourse, 1)), before);
}

TEST_F(Notebook, TheNewWordColourRecoloursOnlyNewWords) {
  Open({Record({Word("one", true), " ", Word("plain")})});
  const ui::Color plain = form->AllWordTextLabel[0].ForeColor();
  ui::Label& marked = form->AllWordTextLabel[1];
  ui::Label& other = form->AllWordTextLabel[3];
  ASSERT_NE(marked.ForeColor(), plain);
  ASSERT_EQ(other.ForeColor(), plain);
  dialogs.AnswerColor(0);  // black is kept as almost black
  Item("irk", 3).OnClick();
  EXPECT_EQ(app.state.view.WordColor, ui::Rgb(1, 1, 1));
  EXPECT_EQ(marked.ForeColor(), ui::Rgb(1, 1, 1));
  EXPECT_EQ(other.ForeColor(), plain);
  dialogs.Cancel();
  Item("irk", 3).OnClick();
  EXPECT_EQ(app.state.view.WordColor, ui::Rgb(1, 1, 1));
  EXPECT_EQ(marked.ForeColor(), ui::Rgb(1, 1, 1));
}

TEST_F(Notebook, FillInPractiseReadsTheWordOnlyWithThePhoneticHintTicked) {
  for (bool ticked : {true, false}) {
    Open({one, two}, 2);
    Current(1);
    Item("CurrentWordRead").SetChecked(false);
    Item("CurrentWordPron").SetChecked(ticked);
    app.playback.Timer25_6.SetEnabled(false);
    Item("WriteThisWord").OnClick();
    EXPECT_EQ(app.state.mode.ModeIndex, 9);
    EXPECT_EQ(app.playback.Timer25_6.Enabled(), ticked);
    EXPECT_EQ(form->IconImage[16].Left(), form->TabImage[9].Left());
  }
}

}  // namespace
