// The add-sentence window and the batch import on the desktop host, over a
// lesson of the learner's own course: a note typed in the main window and
// not yet left stays pending while the learner works in the other window,
// so what the window adds and the note must both reach the lesson file,
// and the window adds to the lesson it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "authoring/windows.h"
#include "common/textdoc.h"
#include "editors/editors.h"
#include "editors/windows.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kOwn = "[自建]课本1";

std::string Rec(const std::string& english) {
  return lesson::NewRecord("^" + english + "$" + english + "$$$$$^", english + "中");
}

class LessonWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "SETTING" / "BookList" /
                    (std::string(kOwn) + ".dat")))
      GTEST_SKIP() << "no bundled content";
    run = host_test::StartBundled(tmp.path(), [](host_test::HostProgram&) {});
    fs::create_directories(File(1).parent_path());
    ASSERT_TRUE(common::SaveTextDocument(File(1), lesson::JoinRecords({Rec("One"), Rec("Two")})));
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  fs::path File(long n, const std::string& course = kOwn) const {
    return tmp.path() / "Book" / course / (std::to_string(n) + ".dat");
  }
  std::vector<std::string> Records(long n, const std::string& course = kOwn) const {
    std::string text;
    if (!common::LoadTextDocument(File(n, course), text)) return {};
    std::vector<std::string> records;
    for (std::string_view r : lesson::CutRecords(text)) records.emplace_back(r);
    return records;
  }
  // Lesson n of the learner's course clicked in the course tree.
  void OpenFromTree(long n) {
    const long node = app().catalogue.FindLessonNode(kOwn, n);
    ASSERT_GT(node, 0);
    f().TreeView1.RaiseNodeClick(*f().TreeView1.Node(static_cast<int>(node)));
    run->Advance(500);
  }
  // The add-sentence window, as a click on a lesson without a file opens it.
  editors::Form8& OpenWindowOn(long empty_lesson) {
    OpenFromTree(empty_lesson);
    editors::Form8* w = app().editors.form8();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // A click on a window brings it to the front first, as the window
  // manager does.
  void Activate(const ui::Form& form) {
    QWidget* window = run->host.WindowOf(form);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    run->Advance(100);
  }
  void TypeText(const std::string& text) {
    for (char c : text) run->Type(Qt::Key_A, QString(QChar(c)));
  }
  // Sentence study on sentence `n`, the learner typing `note` into its
  // note box and staying there.
  void TypeNote(long n, const std::string& note) {
    auto& st = app().state;
    st.mode.ModeIndex = 2;
    app().modes.ModeSelect();
    st.sentence.f = n;
    app().sentence.GoToSentence();
    run->Advance(300);
    Activate(f());
    if (f().NoneNotePicture.ShownInWindow())
      run->ClickAt(f().NoneNoteLabel);
    else
      run->ClickAt(f().SenNoteText);
    ASSERT_EQ(QApplication::focusWidget(), run->host.WidgetOf(f().SenNoteText));
    TypeText(note);
    ASSERT_EQ(f().SenNoteText.Text(), note);
  }
  // The English and Chinese of a pair typed into the window, then "确定".
  void Confirm(editors::Form8& w, const std::string& english, const std::string& chinese) {
    Activate(w);
    run->ClickAt(w.Text2);
    TypeText(english);
    w.Text3.SetText(chinese);  // pasted: the Chinese comes through an input method
    run->ClickAt(w.Command1);
    run->Advance(500);
  }
  static std::string English(const std::string& record) {
    return std::string(lesson::Field(record, 0));
  }
  static std::string Note(const std::string& record) {
    return std::string(lesson::Field(record, lesson::field::SentenceNote));
  }

  test_support::TempFolder tmp;
  std::unique_ptr<host_test::HostProgram> run;
};

// The learner types a note and, without leaving the note box, adds a
// sentence: the reload after the addition finds the note already written,
// so it writes nothing older over the new sentence.
TEST_F(LessonWrites, ASentenceAddedWhileANoteIsTypedKeepsBothTheSentenceAndTheNote) {
  editors::Form8& w = OpenWindowOn(2);
  OpenFromTree(1);
  TypeNote(1, "XYZ");
  Confirm(w, "Hi.", "嗨。");
  const auto records = Records(1);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(Note(records[0]), "XYZ");
  EXPECT_NE(English(records[2]).find("Hi"), std::string::npos) << records[2];
  EXPECT_EQ(app().state.lesson.AllSenCount, 3);
  EXPECT_TRUE(w.Text2.Text().empty());
}

// The batch import adds through the same window: its first pair stays too.
TEST_F(LessonWrites, ABatchImportWhileANoteIsTypedKeepsEveryPairAndTheNote) {
  editors::Form8& w = OpenWindowOn(2);
  OpenFromTree(1);
  TypeNote(2, "ABC");
  Activate(w);
  run->ClickAt(w.Command2);  // "批量添加"
  authoring::Form10* batch = app().authoring.form10();
  ASSERT_NE(batch, nullptr);
  Activate(*batch);
  run->ClickAt(batch->Option1);  // English first
  batch->Text1.SetText("First pair.\r\n第一对。\r\nSecond pair.\r\n第二对。\r\n");  // pasted
  run->ClickAt(batch->Command1);
  run->Advance(500);
  const auto records = Records(1);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(Note(records[1]), "ABC");
  EXPECT_NE(English(records[2]).find("First"), std::string::npos) << records[2];
  EXPECT_NE(English(records[3]).find("Second"), std::string::npos) << records[3];
  ASSERT_FALSE(run->dialogs.shown.empty());
  EXPECT_EQ(run->dialogs.shown.back().text.rfind("批量添加句子完成！", 0), 0u);
}

// Opened on lesson 3, which has no file, the window follows the learner to
// lesson 1 in the tree: it shows lesson 1, and what it adds goes there.
TEST_F(LessonWrites, TheAddSentenceWindowAddsToTheLessonItShows) {
  editors::Form8& w = OpenWindowOn(3);
  ASSERT_EQ(w.Combo1.Text(), "第3课");
  OpenFromTree(1);
  EXPECT_EQ(w.Combo1.Text(), "第1课");
  EXPECT_EQ(w.Combo2.Text(), kOwn);
  Confirm(w, "Hello.", "你好。");
  Confirm(w, "Bye.", "再见。");
  EXPECT_FALSE(fs::exists(File(3)));
  const auto records = Records(1);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_NE(English(records[3]).find("Bye"), std::string::npos) << records[3];
  EXPECT_EQ(w.Combo1.Text(), "第1课");
}

// Only a choice from a list of the window (its course or its lesson) moves
// it to another lesson. Opening a list and closing it with Escape, with a
// second click on its box or with a click on the English box, and Enter
// typed on a box choose nothing, before and after a choice was made: the
// window stays on its lesson and adds there.
TEST_F(LessonWrites, OnlyAChoiceFromAListOfTheAddSentenceWindowMovesItToAnotherLesson) {
  editors::Form8& w = OpenWindowOn(3);
  ASSERT_EQ(w.Combo1.Text(), "第3课");
  Activate(w);
  QWidget* window = run->host.WindowOf(w);
  auto widget = [&](ui::ComboBox& list) {
    auto* box = qobject_cast<QComboBox*>(run->host.WidgetOf(list));
    EXPECT_NE(box, nullptr);
    return box;
  };
  auto key = [](QWidget* to, Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
  };
  // A click on the box opens its list.
  auto open = [&](ui::ComboBox& list) {
    QComboBox* box = widget(list);
    run->ClickAt(w, box->mapTo(window, QPoint(6, box->height() / 2)));
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the list did not open";
    return box;
  };
  auto closed = [&] {
    run->Advance(100);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed open";
  };
  // A click at a point of the screen outside the open list: the list takes
  // it, as it takes every click while it is open, and closes.
  auto click_outside = [](QPoint at) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(popup->mapFromGlobal(at)), QPointF(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(popup, &e);
      if (QApplication::activePopupWidget() != popup) break;
    }
  };
  // The row under the pointer in the open list, taken with Enter.
  auto choose = [&](ui::ComboBox& list, int row) {
    QComboBox* box = open(list);
    box->view()->setCurrentIndex(box->model()->index(row, 0));
    key(box->view(), Qt::Key_Return);
    run->Advance(100);
  };
  const struct {
    const char* name;
    std::function<void(ui::ComboBox&)> act;
  } nothing_chosen[] = {
      {"the list opened and closed with Escape",
       [&](ui::ComboBox& list) {
         open(list);
         key(QApplication::activePopupWidget(), Qt::Key_Escape);
         closed();
       }},
      {"the list opened and closed with a second click on the box",
       [&](ui::ComboBox& list) {
         QComboBox* box = open(list);
         click_outside(box->mapToGlobal(QPoint(6, box->height() / 2)));
         closed();
       }},
      {"the list opened and the English box clicked",
       [&](ui::ComboBox& list) {
         open(list);
         QWidget* english = run->host.WidgetOf(w.Text2);
         click_outside(english->mapToGlobal(english->rect().center()));
         run->ClickAt(w.Text2);
         closed();
       }},
      {"Enter typed on the box",
       [&](ui::ComboBox& list) {
         widget(list)->setFocus(Qt::TabFocusReason);
         key(QApplication::focusWidget(), Qt::Key_Return);
         closed();
       }},
  };
  auto expect_on = [&](long lesson, const std::string& title) {
    for (ui::ComboBox* list : {&w.Combo2, &w.Combo1})
      for (const auto& act : nothing_chosen) {
        SCOPED_TRACE(list->Name() + ": " + act.name);
        act.act(*list);
        EXPECT_EQ(app().state.user.PickBook, kOwn);
        EXPECT_EQ(app().state.user.PickIndex, lesson);
        EXPECT_EQ(w.Combo1.Text(), title);
      }
  };
  expect_on(3, "第3课");
  // The course chosen from its list: its first lesson; then lesson 2.
  choose(w.Combo2, 0);
  EXPECT_EQ(app().state.user.PickIndex, 1);
  choose(w.Combo1, 1);
  ASSERT_EQ(app().state.user.PickIndex, 2);
  ASSERT_EQ(w.Combo1.Text(), "第2课");
  expect_on(2, "第2课");
  Confirm(w, "Hello.", "你好。");
  EXPECT_EQ(Records(2).size(), 1u);
  EXPECT_EQ(Records(1).size(), 2u);
  EXPECT_FALSE(fs::exists(File(3)));
}

// A name that would stand blank in the course tree, typed where the
// learner names a row of it: the lesson title of 课程编辑 and the notebook
// name of 重命名笔记本. The box wiped, or left blanks only, the half-width
// blank of the keyboard or the full-width one a Chinese input method
// commits: 确定 says why and keeps the box open, and neither the tree nor
// the name list takes it.
TEST_F(LessonWrites, ABlankLessonTitleOrNotebookNameIsRefusedSayingWhy) {
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<ui::TextBox*()> box;
    std::function<ui::CommandButton*()> ok;
    std::function<bool()> open_still;
    std::function<void()> close;
    std::string course;
    long lesson;
    const char* told;
  } boxes[] = {
      {"the lesson title of 课程编辑",
       [&] {
         app().form2().Item("ytg", 10).RaiseClick();  // 课程编辑
         run->Advance(300);
         if (authoring::Form14* w = app().authoring.form14()) Activate(*w);
       },
       [&] { return app().authoring.form14() ? &app().authoring.form14()->Text1 : nullptr; },
       [&] { return app().authoring.form14() ? &app().authoring.form14()->Command1 : nullptr; },
       [&] { return app().authoring.form14() != nullptr; },
       [&] { app().authoring.CloseForm14(); }, kOwn, 1, "课程名称不能为空。"},
      {"the notebook name of 重命名笔记本",
       [&] {
         app().form2().Item("irk", 0).RaiseClick();  // 重命名笔记本
         run->Advance(300);
       },
       [&] { return f().Text1.Get(9); }, [&] { return f().Command12.Get(34); },
       [&] { return f().Picture7[53].ShownInWindow(); },
       [&] { run->ClickAt(f().Command12[35]); },  // 取消
       "我的笔记本", 1, "笔记本名称不能为空。"},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    const long node = app().catalogue.FindLessonNode(b.course, b.lesson);
    ASSERT_GT(node, 0);
    f().TreeView1.RaiseNodeClick(*f().TreeView1.Node(static_cast<int>(node)));
    run->Advance(500);
    const fs::path list = tmp.path() / "SETTING" / "BookList" / (b.course + ".dat");
    std::string before;
    ASSERT_TRUE(common::LoadTextDocument(list, before));
    const std::string row = f().TreeView1.Node(static_cast<int>(node))->Text();
    ASSERT_FALSE(row.empty());
    for (const char* typed : {"", "   ", "　　", " 　 "}) {
      SCOPED_TRACE(std::string("typed \"") + typed + "\"");
      b.open();
      ui::TextBox* box = b.box();
      ASSERT_NE(box, nullptr);
      QWidget* edit = run->host.WidgetOf(*box);
      ASSERT_NE(edit, nullptr);
      ASSERT_TRUE(edit->isVisible());
      // Ctrl+A and Backspace wipe the box; a blank of the keyboard comes as
      // its key, a full-width one as an input method's commit.
      auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods, const QString& text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
          QKeyEvent e(type, k, mods, text);
          QApplication::sendEvent(edit, &e);
        }
      };
      edit->setFocus();
      key(Qt::Key_A, Qt::ControlModifier, "");
      key(Qt::Key_Backspace, Qt::NoModifier, "");
      for (QChar c : QString::fromUtf8(typed)) {
        if (c.unicode() < 128) {
          key(Qt::Key_Space, Qt::NoModifier, QString(c));
        } else {
          QInputMethodEvent commit;
          commit.setCommitString(QString(c));
          QApplication::sendEvent(edit, &commit);
        }
      }
      run->Advance(100);
      ASSERT_EQ(box->Text(), typed);
      const std::size_t told = run->dialogs.shown.size();
      ASSERT_NE(b.ok(), nullptr);
      run->ClickAt(*b.ok());  // 确定
      run->Advance(300);
      ASSERT_EQ(run->dialogs.shown.size(), told + 1) << "taken without a word";
      EXPECT_EQ(run->dialogs.shown.back().text, b.told);
      EXPECT_TRUE(b.open_still()) << "closed on a refused name";
      EXPECT_EQ(f().TreeView1.Node(static_cast<int>(node))->Text(), row);
      std::string after;
      ASSERT_TRUE(common::LoadTextDocument(list, after));
      EXPECT_EQ(after, before);
      b.close();
      run->Advance(100);
    }
  }
}

// What the learner types into a box of the window never leaves it showing
// a lesson other than the one it adds to: the course box and the lesson
// box each given the keyboard (the Tab key's way there), another course or
// lesson typed and Enter pressed, then a sentence confirmed: it lands in
// the course and lesson the boxes show.
TEST_F(LessonWrites, ASentenceGoesToTheLessonTheAddSentenceWindowShowsWhateverWasTypedInItsBoxes) {
  const struct {
    const char* name;
    bool course;  // the course box, else the lesson box
    const char* typed;
    long opened_on;  // a lesson without a file
  } boxes[] = {{"the course box", true, "[自建]课本2", 3}, {"the lesson box", false, "第5课", 4}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    editors::Form8& w = OpenWindowOn(b.opened_on);
    Activate(w);
    auto* course = qobject_cast<QComboBox*>(run->host.WidgetOf(w.Combo2));
    auto* lesson = qobject_cast<QComboBox*>(run->host.WidgetOf(w.Combo1));
    ASSERT_TRUE(course && lesson);
    QComboBox* box = b.course ? course : lesson;
    box->setFocus(Qt::TabFocusReason);
    run->Advance(50);
    for (const QChar c : QString::fromUtf8(b.typed)) run->Type(Qt::Key_A, QString(c));
    run->Type(Qt::Key_Return, "\r");
    run->Advance(100);
    const std::string shown_course = course->currentText().toStdString();
    const int shown_lesson = lesson->findText(lesson->currentText()) + 1;
    ASSERT_GE(shown_lesson, 1) << lesson->currentText().toStdString();
    const std::string english = std::string("Typed into ") + (b.course ? "course." : "lesson.");
    Confirm(w, english, "中文。");
    const auto records = Records(shown_lesson, shown_course);
    EXPECT_FALSE(records.empty()) << "nothing in " << shown_course << " lesson " << shown_lesson;
    if (!records.empty()) {
      EXPECT_NE(English(records.back()).find("Typed"), std::string::npos) << records.back();
    }
    app().editors.CloseForm8();
    run->Advance(100);
  }
}

}  // namespace
