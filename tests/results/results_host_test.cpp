// The dictation results panel drawn by the desktop host (a screenshot in the
// test artifacts): its lists over a lesson with passed sentences and a
// course with a complete lesson.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "lesson/loader_fixture.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "results/results.h"
#include "test_support/clean_application.h"

namespace {

using lesson_test::Record;
using lesson_test::Word;

class ResultsHost : public lesson_test::Loader {
 protected:
  static void SetUpTestSuite() { qthost::SharedApplication("results_host_tests"); }
  // The main window is made again once the host is there, as the program
  // makes it, so the host follows every change of its stacking order.
  ResultsHost() {
    form = std::make_unique<app::MainForm>(desktop);
    app.BindMainForm(*form);
  }
  qthost::Host host{desktop, 15};
};

TEST_F(ResultsHost, ThePanelShowsBothPages) {
  app.state.mode.ModeIndex = 4;
  std::vector<std::string> records;
  for (const char* w : {"one", "two", "three", "four"}) records.push_back(Record({Word(w)}));
  for (int i : {1, 3})
    records[static_cast<std::size_t>(i)] =
        lesson::ReplaceField(records[static_cast<std::size_t>(i)], 5, "1");
  WriteLesson("课程", 1, lesson_test::Lesson(records));
  std::filesystem::create_directories(Path("SETTING/Results"));
  ASSERT_TRUE(
      common::SaveTextDocument(Path("SETTING/Results/课程.dat"), "^☆第2课^★第二课^☆第三课^"));
  form->Move(0, 0, 17220, 12095);
  form->Show();
  Open("课程", 1);
  form->WriteCountLabel.SetCaption("2");
  app.results.ShowResults();
  ASSERT_TRUE(form->ResultsPicture.Visible());
  QDir().mkpath(ES_ARTIFACT_DIR);
  QWidget* w = host.WindowOf(*form);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->grab().toImage().save(ES_ARTIFACT_DIR "/results-lesson-page.png"));
  form->Option1.RaiseClick();
  form->Option1.SetValue(true);
  EXPECT_TRUE(w->grab().toImage().save(ES_ARTIFACT_DIR "/results-course-page.png"));
}

}  // namespace
