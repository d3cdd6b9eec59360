// Sentence notes on the desktop host: a note that reaches the sentence-study
// box without a key of its own, committed by an input method (how Chinese is
// typed) or dropped on the box, is the learner's note all the same, and
// 下一句 writes it to its sentence's lesson file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace notes_host {

namespace fs = std::filesystem;
constexpr const char* kOwn = "[自建]课本1";

class NotesOnHost : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "SETTING" / "BookList" /
                    (std::string(kOwn) + ".dat")))
      GTEST_SKIP() << "no bundled content";
    run = host_test::StartBundled(tmp.path(), [](host_test::HostProgram&) {});
    fs::create_directories(File().parent_path());
    ASSERT_TRUE(common::SaveTextDocument(
        File(), lesson::JoinRecords({lesson::NewRecord("^One$one$$$$$^", "一"),
                                     lesson::NewRecord("^Two$two$$$$$^", "二")})));
    const long node = app().catalogue.FindLessonNode(kOwn, 1);
    ASSERT_GT(node, 0);
    f().TreeView1.RaiseNodeClick(*f().TreeView1.Node(static_cast<int>(node)));
    run->Advance(500);
    ASSERT_EQ(app().state.lesson.AllSenCount, 2);
    app().state.mode.ModeIndex = 2;
    app().modes.ModeSelect();
    run->Advance(300);
    if (QWidget* window = run->host.WindowOf(f())) window->activateWindow();
    run->Advance(100);
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  fs::path File() const { return tmp.path() / "Book" / kOwn / "1.dat"; }
  std::string StoredNote(long n) const {
    std::string text;
    if (!common::LoadTextDocument(File(), text)) return "?";
    const auto records = lesson::CutRecords(text);
    if (n < 1 || n > static_cast<long>(records.size())) return "?";
    return std::string(lesson::Field(records[n - 1], lesson::field::SentenceNote));
  }
  QPlainTextEdit& Box() {
    auto* box = qobject_cast<QPlainTextEdit*>(run->host.WidgetOf(f().SenNoteText));
    EXPECT_NE(box, nullptr);
    return *box;
  }

  test_support::TempFolder tmp;
  std::unique_ptr<host_test::HostProgram> run;
};

TEST_F(NotesOnHost, ANoteFromAnInputMethodOrADropIsWrittenOnTheNextSentence) {
  const QString note = QString::fromUtf8("笔记");
  // The learner in the box, an input method commits the Chinese.
  run->ClickAt(f().NoneNotePicture.ShownInWindow() ? static_cast<ui::Control&>(f().NoneNoteLabel)
                                                   : f().SenNoteText);
  ASSERT_EQ(QApplication::focusWidget(), &Box());
  QInputMethodEvent commit;
  commit.setCommitString(note);
  QApplication::sendEvent(&Box(), &commit);
  QApplication::processEvents();
  ASSERT_EQ(f().SenNoteText.Text(), "笔记");
  run->ClickAt(f().SenNextCommand);
  run->Advance(300);
  ASSERT_EQ(app().state.sentence.f, 2);
  EXPECT_EQ(StoredNote(1), "笔记");

  // Text dragged from elsewhere and dropped on sentence 2's box.
  QWidget* viewport = Box().viewport();
  const QPoint at = viewport->rect().center();
  QMimeData dragged;
  dragged.setText(note);
  QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  QApplication::processEvents();
  ASSERT_EQ(f().SenNoteText.Text(), "笔记");
  run->ClickAt(f().SenNextCommand);  // the last sentence: 下一句 goes round or on
  run->Advance(300);
  EXPECT_EQ(StoredNote(2), "笔记");
  EXPECT_EQ(StoredNote(1), "笔记");
}

// The learner clicks "[点此添加注释]" and play moves on to the next sentence
// before a word is written: the invitation does not come back over the box
// the learner types in, and the input method's Chinese is seen as it comes
// and written to the sentence shown.
TEST_F(NotesOnHost, TheInvitationStaysOffTheBoxTheLearnerTypesInWhilePlayMovesOn) {
  ASSERT_TRUE(f().NoneNotePicture.ShownInWindow());
  run->ClickAt(f().NoneNoteLabel);
  ASSERT_EQ(QApplication::focusWidget(), &Box());
  // The last reading of sentence 1 ends and sentence study moves on.
  auto& st = app().state;
  st.reading.PlayMode = 1;
  st.sentence.CurrentReadCount = st.reading.SenReadCount;
  app().playback.SenAutoRead();
  run->Advance(100);
  ASSERT_EQ(st.sentence.f, 2);
  ASSERT_EQ(QApplication::focusWidget(), &Box());
  QWidget* invitation = run->host.WidgetOf(f().NoneNotePicture);
  ASSERT_NE(invitation, nullptr);
  EXPECT_FALSE(invitation->isVisible());
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("笔记"));
  QApplication::sendEvent(&Box(), &commit);
  QApplication::processEvents();
  EXPECT_FALSE(invitation->isVisible());
  run->ClickAt(f().SenBackCommand);
  run->Advance(300);
  EXPECT_EQ(StoredNote(2), "笔记");
  EXPECT_EQ(StoredNote(1), "");
}

}  // namespace notes_host
