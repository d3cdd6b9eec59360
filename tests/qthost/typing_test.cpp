// The keyboard stays where the learner types, on the bundled textbook drawn
// by the desktop host (offscreen), with the learner's own pointer and keys
// as the window system gives them: every way into every box the learner
// types in gives that box the next characters typed, also after the
// pointer crossed the course tree and every timer has run; a pointer over
// the tree leaves the keys to the view; the right button on the sentence
// dictation's English line looks the word up; the whole "本句已听写完成"
// badge answers a click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWidget>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "authoring/windows.h"
#include "common/textdoc.h"
#include "editors/editors.h"
#include "editors/windows.h"
#include "lesson/format.h"
#include "lookup/form3.h"
#include "lookup/lookup.h"
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace typing_test {
namespace {

namespace fs = std::filesystem;

using host_test::HostProgram;
using host_test::kTextbook;
constexpr const char* kOwn = "[自建]课本1";

// ---- Where the learner starts, made by the model's own calls ----------------

app::App& App(HostProgram& r) { return r.program.app; }
app::MainForm& F(HostProgram& r) { return r.program.form1; }

void OpenLesson(HostProgram& r, const std::string& course, long lesson) {
  const long node = App(r).catalogue.FindLessonNode(course, lesson);
  ASSERT_GT(node, 0) << course << " " << lesson;
  F(r).TreeView1.RaiseNodeClick(*F(r).TreeView1.Node(static_cast<int>(node)));
  r.Advance(600);
}

// The dictation tab shows this variant: 7, 4 or 11.
void DictationVariant(HostProgram& r, long mode) {
  App(r).state.mode.WriteMode = mode == 7 ? 1 : mode == 4 ? 2 : 5;
}

// The learner's own course with one lesson, open.
void OwnLesson(HostProgram& r) {
  const fs::path file = r.folder / "Book" / kOwn / "1.dat";
  fs::create_directories(file.parent_path());
  auto rec = [](const std::string& english) {
    return lesson::NewRecord("^" + english + "$" + english + "$$$$$^", english + "中");
  };
  ASSERT_TRUE(common::SaveTextDocument(file, lesson::JoinRecords({rec("One"), rec("Two")})));
  OpenLesson(r, kOwn, 1);
}

// Notebook 1 holds the current sentence and is open.
void Notebook(HostProgram& r) {
  ASSERT_TRUE(App(r).lookup.notebooks.SetNote());
  r.Advance(100);
  OpenLesson(r, std::string(lookup::kNotebookCourse), 1);
}

// ---- The learner's clicks ---------------------------------------------------

// A point of the full text that shows no word: right of the first line.
QPoint BareFullText(HostProgram& r) {
  QWidget* window = r.host.WindowOf(F(r));
  QWidget* text = r.host.WidgetOf(F(r).AllWordTextPicture);
  const QPoint first = r.MiddleOf(F(r).AllWordTextLabel[1]);
  return QPoint(text->mapTo(window, QPoint(text->width() - 60, 0)).x(), first.y());
}

void FullTextMenu(HostProgram& r, const QStringList& path) {
  r.ChooseInNextMenu(path);
  r.LearnerClickAt(F(r), BareFullText(r), Qt::RightButton);
}

void FullTextGear(HostProgram& r, const QStringList& path) {
  r.ChooseInNextMenu(path);
  r.LearnerClick(F(r).Image10[4]);
}

bool IsWord(const std::string& caption) {
  return !caption.empty() && std::isalpha(static_cast<unsigned char>(caption[0]));
}

// A right click on the first word of a row of word labels looks it up; the
// pop-up's arrow opens the word menu.
void WordMenu(HostProgram& r, ui::ControlArray<ui::Label>& row, const QStringList& path) {
  for (ui::Label& word : row) {
    if (word.Index() == 0 || !word.ShownInWindow() || !IsWord(word.Caption())) continue;
    r.LearnerClick(word, Qt::RightButton);
    r.Advance(300);
    break;
  }
  ASSERT_TRUE(F(r).WordPicture.ShownInWindow());
  r.ChooseInNextMenu(path);
  r.LearnerClick(F(r).WordMoreImage);
}

// The sentence dictation's English line shown whole by a left click on it,
// then its first word right-clicked: the word is looked up.
void LookUpInTheSentenceDictation(HostProgram& r) {
  ASSERT_EQ(App(r).state.mode.ModeIndex, 7);
  QWidget* line = r.host.WidgetOf(F(r).RichTextBox2);
  ASSERT_NE(line, nullptr);
  const QPoint first = line->mapTo(r.host.WindowOf(F(r)), QPoint(6, line->height() / 2));
  r.LearnerClickAt(F(r), first);
  r.Advance(300);
  ASSERT_EQ(F(r).RichTextBox2.Text(), F(r).SenEnglishTextLabel.Caption());
  r.LearnerClickAt(F(r), first, Qt::RightButton);
  r.Advance(300);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "an edit menu of the line";
  ASSERT_TRUE(F(r).WordPicture.ShownInWindow()) << "the word looked up";
}

// The mini bar, its first word right-clicked, the word tip's menu.
void MiniTipMenu(HostProgram& r, const QStringList& path) {
  r.LearnerClick(F(r).MiniLabel);
  r.Advance(600);
  ASSERT_EQ(App(r).state.mode.ModeIndex, 12);
  for (ui::Label& word : F(r).MiniEnglishTextLabel) {
    if (word.Index() == 0 || !word.ShownInWindow() || !IsWord(word.Caption())) continue;
    r.LearnerClick(word, Qt::RightButton);
    r.Advance(300);
    break;
  }
  ASSERT_TRUE(App(r).lookup.HasForm3() && App(r).lookup.form3().Visible());
  r.ChooseInNextMenu(path);
  r.LearnerClick(App(r).lookup.form3().Image1);
}

const QStringList kNotes = {QString::fromUtf8("查看/添加当前句注释")};
const QStringList kRename = {QString::fromUtf8("重命名笔记本")};
const QStringList kNaming = {QString::fromUtf8("课程编辑")};
const QStringList kPhonetic = {QString::fromUtf8("编辑当前单词"), QString::fromUtf8("修改音标")};
const QStringList kMeaning = {QString::fromUtf8("编辑当前单词"), QString::fromUtf8("修改词义")};
const QStringList kAddSentence = {QString::fromUtf8("添加句子")};

// ---- Every way into every box the learner types in ---------------------------

struct Way {
  const char* name;
  std::function<void(HostProgram&)> start;  // where the learner is
  std::function<void(HostProgram&)> open;   // the clicks that open the box
  std::function<ui::TextBox*(HostProgram&)> box;
  // A name to type anew is selected, so typing replaces it; elsewhere the
  // caret is after the text.
  bool replaces = false;
};

ui::TextBox* NotesBox(HostProgram& r) { return &F(r).AllNoteText; }
ui::TextBox* RenameBox(HostProgram& r) { return F(r).Text1.Get(9); }
ui::TextBox* PhoneticBox(HostProgram& r) { return F(r).Text1.Get(4); }
ui::TextBox* MeaningBox(HostProgram& r) { return F(r).Text1.Get(6); }
ui::TextBox* AddSentenceBox(HostProgram& r) {
  editors::Form8* w = App(r).editors.form8();
  return w ? &w->Text2 : nullptr;
}
ui::TextBox* NamingBox(HostProgram& r) {
  authoring::Form14* w = App(r).authoring.form14();
  return w ? &w->Text1 : nullptr;
}
auto Nothing = [](HostProgram&) {};
auto SentenceDictation = [](HostProgram& r) {
  DictationVariant(r, 7);
  r.LearnerClick(F(r).TabImage[4]);
  r.Advance(600);
};

const Way kWays[] = {
    {"NotesFromTheFullTextsRightClickMenu", Nothing,
     [](HostProgram& r) { FullTextMenu(r, kNotes); }, NotesBox},
    {"NotesFromTheFullTextsGear", Nothing, [](HostProgram& r) { FullTextGear(r, kNotes); },
     NotesBox},
    {"NotesFromTheWordMenuOfTheFullText", Nothing,
     [](HostProgram& r) { WordMenu(r, F(r).AllWordTextLabel, kNotes); }, NotesBox},
    {"NotesFromTheWordMenuOfTheSentenceDictation", SentenceDictation,
     [](HostProgram& r) {
       LookUpInTheSentenceDictation(r);
       r.ChooseInNextMenu(kNotes);
       r.LearnerClick(F(r).WordMoreImage);
     },
     NotesBox},
    {"NotesFromTheMiniBarsWordTip", Nothing, [](HostProgram& r) { MiniTipMenu(r, kNotes); },
     NotesBox},
    {"NotesFromTheNoteIcon",
     [](HostProgram& r) {
       auto& store = App(r).lesson;
       ASSERT_TRUE(store.SetRecord(2, lookup::WithNote(store.Record(2), "old note")));
       F(r).NoteImage[2].SetVisible(true);
       r.Advance(100);
     },
     [](HostProgram& r) { r.LearnerClick(F(r).NoteImage[2]); }, NotesBox},
    {"SentenceStudysNoteFromItsPlaceholder",
     [](HostProgram& r) {
       r.LearnerClick(F(r).TabImage[2]);
       r.Advance(600);
     },
     [](HostProgram& r) { r.LearnerClick(F(r).NoneNoteLabel); },
     [](HostProgram& r) { return &F(r).SenNoteText; }},
    {"RenameFromTheFullTextsRightClickMenu", Notebook,
     [](HostProgram& r) { FullTextMenu(r, kRename); }, RenameBox, true},
    {"RenameFromTheFullTextsGear", Notebook, [](HostProgram& r) { FullTextGear(r, kRename); },
     RenameBox, true},
    {"NamingWindowFromTheFullTextsRightClickMenu", OwnLesson,
     [](HostProgram& r) { FullTextMenu(r, kNaming); }, NamingBox},
    {"NamingWindowFromTheFullTextsGear", OwnLesson,
     [](HostProgram& r) { FullTextGear(r, kNaming); }, NamingBox},
    {"PhoneticEditorFromTheWordMenu", Nothing,
     [](HostProgram& r) { WordMenu(r, F(r).AllWordTextLabel, kPhonetic); }, PhoneticBox, true},
    {"PhoneticEditorFromTheMiniBarsWordTip", Nothing,
     [](HostProgram& r) { MiniTipMenu(r, kPhonetic); }, PhoneticBox, true},
    {"MeaningEditorFromTheWordMenu", Nothing,
     [](HostProgram& r) { WordMenu(r, F(r).AllWordTextLabel, kMeaning); }, MeaningBox, true},
    {"AddSentenceWindowFromTheFullTextsRightClickMenu", OwnLesson,
     [](HostProgram& r) { FullTextMenu(r, kAddSentence); }, AddSentenceBox},
    {"AddSentenceWindowFromTheFullTextsGear", OwnLesson,
     [](HostProgram& r) { FullTextGear(r, kAddSentence); }, AddSentenceBox},
    {"WordOrderDictationFromItsTab", [](HostProgram& r) { DictationVariant(r, 4); },
     [](HostProgram& r) { r.LearnerClick(F(r).TabImage[4]); },
     [](HostProgram& r) { return &F(r).WriteWordText; }},
    {"SentenceDictationFromTheWordOrderDictationsMenu",
     [](HostProgram& r) {
       DictationVariant(r, 4);
       r.LearnerClick(F(r).TabImage[4]);
       r.Advance(600);
     },
     [](HostProgram& r) {
       r.ChooseInNextMenu({QString::fromUtf8("听出哪词写哪词")});
       r.LearnerClick(F(r).Image10[3]);
     },
     [](HostProgram& r) { return &F(r).WriteText; }},
    {"FreeSpellingFromTheSentenceDictationsMenu", SentenceDictation,
     [](HostProgram& r) {
       r.ChooseInNextMenu({QString::fromUtf8("句子自由拼写")});
       r.LearnerClick(F(r).Image10[5]);
     },
     [](HostProgram& r) { return &F(r).BackText; }},
    {"WordFillInFromItsTab", Nothing, [](HostProgram& r) { r.LearnerClick(F(r).TabImage[9]); },
     [](HostProgram& r) { return &F(r).CurrentWordWriteText; }},
    {"WordBrowseFromItsTab", Nothing, [](HostProgram& r) { r.LearnerClick(F(r).TabImage[6]); },
     [](HostProgram& r) { return F(r).Text1.Get(3); }},
    {"AddSentenceWindowFromAnEmptyLessonInTheTree", OwnLesson,
     [](HostProgram& r) {
       const long node = App(r).catalogue.FindLessonNode(kOwn, 2);
       ASSERT_GT(node, 0);
       r.LearnerClickAt(F(r), r.NodePoint(node));
     },
     AddSentenceBox},
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

// The bundled program started on the host, its main window active.
class Learner : public host_test::BundledWindowTest {
 protected:
  Learner() : BundledWindowTest("learner_failure") {}
  void TearDown() override {
    BundledWindowTest::TearDown();
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
};

class Typing : public Learner, public ::testing::WithParamInterface<Way> {};

TEST_P(Typing, TheNextCharactersTypedLandInTheBoxOpened) {
  const Way& way = GetParam();
  HostProgram& r = *run;
  way.start(r);
  r.Advance(600);
  way.open(r);
  r.Advance(100);
  ui::TextBox* box = way.box(r);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->ShownInWindow() && box->form().Visible());
  const std::string before = box->Text();
  // The pointer goes on over the tree and back; every timer runs.
  r.CrossTheTree();
  r.Advance(1000);
  r.LearnerTypes("xy");
  EXPECT_EQ(box->Text(), way.replaces ? "xy" : before + "xy") << "typed into " << box->Name();
  EXPECT_EQ(QApplication::focusWidget(), r.host.WidgetOf(*box));
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, Typing, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param.name);
                         });

// ---- The pointer over the course tree --------------------------------------

struct Tab {
  const char* name;
  int tab;
  long variant;  // the dictation's variant, else 0
};
const Tab kTabs[] = {{"PageView", 13, 0},        {"FullText", 1, 0},
                     {"Recall", 3, 0},           {"SentenceStudy", 2, 0},
                     {"WordOrdering", 10, 0},    {"SentenceHearing", 8, 0},
                     {"WordBrowse", 6, 0},       {"WordFillIn", 9, 0},
                     {"SentenceDictation", 4, 7}, {"WordOrderDictation", 4, 4},
                     {"FreeSpelling", 4, 11}};

void PrintTo(const Tab& tab, std::ostream* out) { *out << tab.name; }

class TreeHover : public Learner, public ::testing::WithParamInterface<Tab> {};

// Keys pressed while the pointer rests on the tree or has crossed it are the
// view's: none of them opens another lesson or moves the tree's selection.
TEST_P(TreeHover, KeysAfterThePointerCrossedTheTreeOpenNoOtherLesson) {
  const Tab& tab = GetParam();
  HostProgram& r = *run;
  OpenLesson(r, kTextbook, 2);
  if (tab.variant) DictationVariant(r, tab.variant);
  r.LearnerClick(F(r).TabImage[tab.tab]);
  r.Advance(600);
  ASSERT_EQ(App(r).state.lesson.LessonIndex, 2);
  const ui::TreeNode* open = F(r).TreeView1.SelectedItem();
  ASSERT_NE(open, nullptr);
  QWidget* tree = r.host.WidgetOf(F(r).TreeView1);
  for (int key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End, Qt::Key_U}) {
    r.CrossTheTree();
    r.PointerOver(F(r).TreeView1);
    r.Advance(600);
    r.LearnerKey(key, key == Qt::Key_U ? QString("u") : QString());
    r.Advance(600);
    EXPECT_NE(QApplication::focusWidget(), tree) << "key " << key;
    EXPECT_EQ(App(r).state.lesson.CurrentBook, kTextbook);
    EXPECT_EQ(App(r).state.lesson.LessonIndex, 2) << "key " << key;
    EXPECT_EQ(F(r).TreeView1.SelectedItem(), open) << "key " << key;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTab, TreeHover, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<Tab>& info) {
                           return std::string(info.param.name);
                         });

// The wheel over the tree scrolls it and leaves the keyboard where it was;
// a click on the tree gives it the keyboard.
TEST_F(Learner, TheTreeTakesTheKeyboardFromAClickOnly) {
  HostProgram& r = *run;
  OpenLesson(r, kTextbook, 2);
  r.LearnerClick(F(r).TabImage[9]);
  r.Advance(600);
  QWidget* box = r.host.WidgetOf(F(r).CurrentWordWriteText);
  ASSERT_EQ(QApplication::focusWidget(), box);
  r.PointerOver(F(r).TreeView1);
  auto* tree = qobject_cast<QTreeWidget*>(r.host.WidgetOf(F(r).TreeView1));
  QWheelEvent wheel(QPointF(20, 20), tree->viewport()->mapToGlobal(QPointF(20, 20)), {},
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(tree->viewport(), &wheel);
  r.Advance(100);
  EXPECT_EQ(QApplication::focusWidget(), box);
  // The course's own row, which opens no lesson to give the keyboard on.
  const ui::TreeNode* course = F(r).TreeView1.Node(App(r).state.lesson.NodeIndex)->Parent();
  ASSERT_NE(course, nullptr);
  r.LearnerClickAt(F(r), r.NodePoint(course->Index()));
  r.Advance(600);
  EXPECT_EQ(QApplication::focusWidget(), tree);
}

// ---- The right button on the sentence dictation's English line ---------------

// It looks the word up, as the dictation's own; Qt's edit menu never shows.
TEST_F(Learner, ARightClickOnTheSentenceDictationsEnglishLineLooksTheWordUp) {
  HostProgram& r = *run;
  SentenceDictation(r);
  LookUpInTheSentenceDictation(r);
}

// ---- The "本句已听写完成" badge ------------------------------------------------

// A click on its text, on its tick or on the badge beside them tells the
// learner the sentence is done and shows the results, once.
TEST_F(Learner, AClickAnywhereOnTheDoneBadgeActsAsTheBadge) {
  HostProgram& r = *run;
  App(r).state.mode.WriteTestMode = 1;
  DictationVariant(r, 4);
  r.LearnerClick(F(r).TabImage[4]);
  r.Advance(600);
  ASSERT_EQ(App(r).state.mode.ModeIndex, 4);
  ASSERT_TRUE(App(r).scoring.StorePass());
  r.Advance(100);
  ui::PictureBox& badge = F(r).Picture7[35];
  ASSERT_TRUE(badge.ShownInWindow());
  QWidget* window = r.host.WindowOf(F(r));
  QWidget* surface = r.host.WidgetOf(badge);
  ASSERT_NE(surface, nullptr);
  const struct {
    const char* part;
    QPoint at;
  } parts[] = {
      {"its text", r.MiddleOf(F(r).Label1[277])},
      {"its tick", r.MiddleOf(F(r).IconImage[55])},
      {"the badge right of its text",
       surface->mapTo(window, QPoint(surface->width() - 4, surface->height() / 2))},
  };
  for (const auto& part : parts) {
    const std::size_t told = r.dialogs.shown.size();
    F(r).ResultsPicture.SetVisible(false);
    r.dialogs.AnswerMessage(platform::MsgResult::kOk);
    r.LearnerClickAt(F(r), part.at);
    r.Advance(300);
    ASSERT_EQ(r.dialogs.shown.size(), told + 1) << part.part;
    EXPECT_EQ(r.dialogs.shown.back().text, "该句已拼写完成") << part.part;
    EXPECT_TRUE(F(r).ResultsPicture.Visible()) << part.part;
  }
}

// ---- Keys never click a button ------------------------------------------------

// Where the keyboard is when the learner presses Space or Enter in a view
// that types nothing: fallen to what follows the key sink of the view left
// (the exit button after the full text, a button of the view after the
// page view), on a button the learner clicked, where Tab walked to.
struct KeyAfter {
  const char* name;
  std::function<void(HostProgram&)> to;
};
const KeyAfter kKeysAfter[] = {
    {"WordOrderingAfterTheFullText",
     [](HostProgram& r) { r.LearnerClick(F(r).TabImage[10]); }},
    {"SentenceStudyAfterTheFullText", [](HostProgram& r) { r.LearnerClick(F(r).TabImage[2]); }},
    {"SentenceHearingAfterThePageView",
     [](HostProgram& r) {
       r.LearnerClick(F(r).TabImage[13]);
       r.Advance(600);
       r.LearnerClick(F(r).TabImage[8]);
     }},
    {"SentenceStudyAfterItsNextSentenceButton",
     [](HostProgram& r) {
       r.LearnerClick(F(r).TabImage[2]);
       r.Advance(600);
       r.LearnerClick(F(r).SenNextCommand);
     }},
    {"WordOrderingAfterTabs",
     [](HostProgram& r) {
       r.LearnerClick(F(r).TabImage[10]);
       r.Advance(600);
       for (int i = 0; i < 6; ++i) r.LearnerKey(Qt::Key_Tab);
     }},
};

void PrintTo(const KeyAfter& k, std::ostream* out) { *out << k.name; }

class ButtonKeys : public Learner, public ::testing::WithParamInterface<KeyAfter> {};

// Space and Enter have no use in these views: the program goes on, the
// sentence stays, and no button of the window clicks, whichever one the
// keyboard is on; the sentence keys still move on.
TEST_P(ButtonKeys, SpaceAndEnterEndNothingAndClickNoButton) {
  HostProgram& r = *run;
  OpenLesson(r, kTextbook, 2);
  GetParam().to(r);
  r.Advance(600);
  std::string clicked;
  for (ui::Control* c : F(r).Controls()) {
    if (c->kind() != ui::Kind::kCommandButton) continue;
    c->OnClick = [&clicked, c, was = c->OnClick] {
      clicked += " " + c->Name();
      if (was) was();
    };
  }
  const long f = App(r).state.sentence.f;
  for (auto [key, text] : {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_Return, "\r"},
                           std::pair{Qt::Key_Space, " "}}) {
    r.LearnerKey(key, QString(text));
    r.Advance(600);
    ASSERT_FALSE(r.desktop.Ended()) << "the program ended on key " << key;
    ASSERT_TRUE(F(r).Visible()) << "key " << key;
    EXPECT_EQ(clicked, "") << "key " << key;
    EXPECT_EQ(App(r).state.sentence.f, f) << "key " << key;
  }
  // The window's own keys still work there.
  r.LearnerKey(Qt::Key_PageDown);
  r.Advance(600);
  EXPECT_EQ(App(r).state.sentence.f, f + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWayToAButton, ButtonKeys, ::testing::ValuesIn(kKeysAfter),
                         [](const ::testing::TestParamInfo<KeyAfter>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace typing_test
