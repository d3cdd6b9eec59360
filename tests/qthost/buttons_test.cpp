// The learner's quick clicks on the buttons of the bundled textbook, drawn
// by the desktop host (offscreen), with the learner's own pointer as the
// window system gives it: two clicks on a button as quick as a double click
// are two clicks, so a learner who clicks "下一句" twice goes on two
// sentences.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "app/main_form.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace buttons_test {
namespace {

namespace fs = std::filesystem;

using host_test::HostProgram;
using host_test::kTextbook;

class QuickClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "Book" / kTextbook))
      GTEST_SKIP() << "no bundled content";
    run = host_test::StartBundled(tmp.path(), host_test::AddTextbookSounds);
    ASSERT_NE(run->host.WindowOf(run->program.form1), nullptr);
  }
  void TearDown() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  app::MainForm& F() { return run->program.form1; }
  long Sentence() { return run->program.app.state.sentence.f; }

  test_support::TempFolder tmp;
  std::unique_ptr<HostProgram> run;
};

TEST_F(QuickClicks, TwoQuickClicksOnTheSentenceButtonsMoveTwoSentences) {
  HostProgram& r = *run;
  r.LearnerClick(F().TabImage[2]);
  r.Advance(600);
  r.program.app.state.sentence.f = 1;
  r.program.app.sentence.GoToSentence();
  r.Advance(100);
  r.LearnerDoubleClick(F().SenNextCommand);
  r.Advance(100);
  EXPECT_EQ(Sentence(), 3) << "下一句 twice";
  r.LearnerDoubleClick(F().SenBackCommand);
  r.Advance(100);
  EXPECT_EQ(Sentence(), 1) << "上一句 twice";
}

}  // namespace
}  // namespace buttons_test
