// The page view 课文点读 on the desktop host (offscreen), with the bundled
// courses: a lesson shows its own page, and a lesson whose words have no
// places on a page shows none, on every way into the view.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace page_view {
namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;
using host_test::kVideoCourse;
// The learner's own course of the bundled catalogue.
constexpr const char* kOwn = "[自建]课本1";

class PageView : public host_test::BundledWindowTest {
 protected:
  PageView() : BundledWindowTest("page_view_failure") {}
  void SetUp() override {
    BundledWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A lesson the learner wrote: its words have no places on a page.
    const fs::path own = tmp.path() / "Book" / kOwn / "1.dat";
    fs::create_directories(own.parent_path());
    ASSERT_TRUE(common::SaveTextDocument(
        own, lesson::JoinRecords({lesson::NewRecord("^One$one$$$$$^", "一"),
                                  lesson::NewRecord("^Two$two$$$$$^", "二")})));
  }
  void ClickTab(int mode) {
    run->ClickAt(f().TabImage[mode]);
    run->Advance(500);
    ASSERT_EQ(app().state.mode.ModeIndex, mode);
  }
  void OpenFromTree(const char* course, long n) {
    const long node = app().catalogue.FindLessonNode(course, n);
    ASSERT_GT(node, 0);
    f().TreeView1.RaiseNodeClick(*f().TreeView1.Node(static_cast<int>(node)));
    run->Advance(1000);
    ASSERT_EQ(app().state.lesson.CurrentBook, course);
    ASSERT_EQ(app().state.lesson.LessonIndex, n);
  }
  // The program ended by its close button and started again on its folder.
  void Restart() {
    run->program.start.ExitCommand_Click();
    run->Advance(500);
    run.reset();
    run = host_test::StartOn(tmp.path());
  }
  // What the page shows: no picture and nothing drawn on it (the region
  // underline of the current sentence included), in the model and on the
  // screen.
  void ExpectEmptyPage() {
    EXPECT_EQ(f().Picture2.Picture(), "") << "the page of another course's lesson";
    for (const ui::Control* c : f().Picture2.Children())
      if ((c->Name() == "PictureClickLabel" || c->Name() == "PictureClickLine") &&
          c->ShownInWindow())
        ADD_FAILURE() << c->Name() << "(" << c->Index() << ") shows on a page without places";
    QWidget* page = run->host.WidgetOf(f().Picture2);
    ASSERT_NE(page, nullptr);
    const QImage shot = page->grab().toImage();
    const QRgb ground = shot.pixel(shot.width() / 2, shot.height() / 2);
    int drawn = 0;
    for (int y = 0; y < std::min(shot.height(), 150); ++y)
      for (int x = 0; x < std::min(shot.width(), 400); ++x)
        if (shot.pixel(x, y) != ground) ++drawn;
    EXPECT_EQ(drawn, 0) << "the page's title band is not empty";
  }
};

// 课文点读 of a video-course lesson and of one of the learner's own, which
// have no pages: the page is empty on each way the view comes to show it,
// and the textbook's lessons keep theirs.
TEST_F(PageView, ALessonWithoutAPageOfItsOwnShowsAnEmptyPage) {
  ClickTab(13);
  ASSERT_NE(f().Picture2.Picture(), "") << "the textbook's lesson 1 has its page";
  {
    SCOPED_TRACE("the video course opened from its menu item in the page view");
    app().form2().Item("MoreLesson").RaiseClick();  // VIP课程
    run->Advance(3000);
    ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
    if (app().state.mode.ModeIndex != 13) ClickTab(13);
    ExpectEmptyPage();
  }
  {
    SCOPED_TRACE("the page tab clicked again");
    ClickTab(1);
    ClickTab(13);
    ExpectEmptyPage();
  }
  {
    SCOPED_TRACE("the next lesson clicked in the course tree");
    OpenFromTree(kVideoCourse, 2);
    ExpectEmptyPage();
  }
  {
    SCOPED_TRACE("the page's \"+\" clicked");
    const double zoom = app().state.display.PictureZoomIndex;
    ui::Label& plus = f().Label1[275];
    ui::Label& minus = f().Label1[274];
    run->ClickAt(plus.Enabled() ? plus : minus);
    run->Advance(500);
    EXPECT_NE(app().state.display.PictureZoomIndex, zoom) << "the zoom did not change";
    ExpectEmptyPage();
  }
  {
    SCOPED_TRACE("a lesson of the learner's own course clicked in the course tree");
    OpenFromTree(kOwn, 1);
    ExpectEmptyPage();
  }
  {
    SCOPED_TRACE("the program started again on that lesson");
    Restart();
    ASSERT_EQ(app().state.lesson.CurrentBook, kOwn);
    ASSERT_EQ(app().state.mode.ModeIndex, 13);
    ExpectEmptyPage();
  }
  {
    SCOPED_TRACE("a textbook lesson clicked in the course tree");
    OpenFromTree(kTextbook, 2);
    const std::string page = f().Picture2.Picture();
    EXPECT_NE(page.find("Picture"), std::string::npos) << "the textbook's lesson lost its page";
    EXPECT_NE(page.find("2"), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace page_view
