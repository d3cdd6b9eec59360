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
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace buttons_test {
namespace {

namespace fs = std::filesystem;

using host_test::HostProgram;
using host_test::kTextbook;

class QuickClicks : public host_test::BundledWindowTest {
 protected:
  QuickClicks() : BundledWindowTest("quick_clicks_failure") {}
  void TearDown() override {
    BundledWindowTest::TearDown();
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  long Sentence() { return run->program.app.state.sentence.f; }
};

TEST_F(QuickClicks, TwoQuickClicksOnTheSentenceButtonsMoveTwoSentences) {
  HostProgram& r = *run;
  r.LearnerClick(f().TabImage[2]);
  r.Advance(600);
  r.program.app.state.sentence.f = 1;
  r.program.app.sentence.GoToSentence();
  r.Advance(100);
  r.LearnerDoubleClick(f().SenNextCommand);
  r.Advance(100);
  EXPECT_EQ(Sentence(), 3) << "下一句 twice";
  r.LearnerDoubleClick(f().SenBackCommand);
  r.Advance(100);
  EXPECT_EQ(Sentence(), 1) << "上一句 twice";
}

}  // namespace
}  // namespace buttons_test
