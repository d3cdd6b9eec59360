// The composed program on the bundled courses, drawn by the desktop host
// (offscreen), at the sizes the window manager gives it: maximised on the
// three screens and made small. What the learner clicks stays in sight and
// clear of what lies beside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"
#include "ui/text_metrics.h"
#include "video/video.h"
#include "video/windows.h"

namespace window_sizes {
namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;
using host_test::kVideoCourse;

using host_test::kScreens;
using host_test::Screen;

class Sizes : public host_test::BundledWindowTest {
 protected:
  Sizes() : BundledWindowTest("sizes_failure") {}

  // The window manager's maximise on a screen of that size: the window
  // takes the whole work area.
  void MaximiseOn(const Screen& s) {
    run->windows.screen = {s.width * 15.0, s.height * 15.0};
    run->windows.work_area = {0, 0, s.width * 15.0, s.height * 15.0};
    window().setGeometry(0, 0, s.width, s.height);
    run->Advance(500);
    ASSERT_EQ(window().size(), QSize(s.width, s.height));
  }
  // The window manager's resize of the window (xdotool windowsize, a
  // tiling layout) on a full-HD screen.
  void ResizeTo(int width, int height) {
    run->windows.screen = {1920 * 15.0, 1080 * 15.0};
    run->windows.work_area = {0, 0, 1920 * 15.0, 1080 * 15.0};
    window().setGeometry(40, 40, width, height);
    run->Advance(500);
    ASSERT_EQ(window().size(), QSize(width, height));
  }
  // Lesson n of a course clicked in the course tree.
  void OpenFromTree(const char* course, long n) {
    const long node = app().catalogue.FindLessonNode(course, n);
    ASSERT_GT(node, 0);
    f().TreeView1.RaiseNodeClick(*f().TreeView1.Node(static_cast<int>(node)));
    run->Advance(500);
    ASSERT_EQ(app().state.lesson.CurrentBook, course);
  }
  // The learner's click on the tab of `mode`.
  void ClickTab(int mode) {
    ASSERT_TRUE(f().TabImage.Exists(mode));
    run->ClickAt(f().TabImage[mode]);
    run->Advance(500);
  }
};

// Maximised on each screen, in the textbook and beside the video course's
// largest preview, the full text's word list keeps every row's menu icon
// inside the list, right of its meaning; a meaning longer than its column
// leaves is cut, with "…", and what shows of it fits its column.
TEST_F(Sizes, TheWordListsMenuIconsStayInsideTheListAndLongMeaningsAreCut) {
  const ui::TextMetrics& metrics = f().desktop().metrics();
  for (bool video : {false, true}) {
    if (!video) {
      OpenFromTree(kTextbook, 2);  // "worry" and "ready" have long meanings
    } else {
      OpenVideoCourse();
      for (int i = 0; i < 3; ++i) app().video.form4().VideoSize(0).RaiseClick();  // 放大视频
      run->Advance(300);
    }
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(std::string(s.name) + (video ? ", beside the video" : ", the textbook"));
      MaximiseOn(s);
      ClickTab(1);
      ASSERT_EQ(app().state.mode.ModeIndex, 1);
      const long rows = app().reading.list.ListWordCount;
      ASSERT_GE(rows, 1);
      const QRect sheet = RectOf(f().AllWordMainPicture).intersected(RectOf(f().AllWordTextPicture));
      int cut = 0;
      for (int k = 1; k <= rows; ++k) {
        const QRect icon = RectOf(f().WordAddImage[k]);
        const ui::Label& meaning = f().WordChineseLabel[k];
        EXPECT_LE(icon.right(), sheet.right()) << "the menu icon of row " << k << " leaves the list";
        EXPECT_LT(RectOf(meaning).right(), icon.left()) << "row " << k << "'s meaning runs under its icon";
        const std::string& shown = meaning.Caption();
        EXPECT_LE(metrics.Measure(meaning.Font(), shown, 0).width, meaning.Width())
            << "row " << k << "'s meaning \"" << shown << "\" is wider than its column";
        if (shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "…") == 0) ++cut;
      }
      if (s.width == 1024) {
        EXPECT_GE(cut, 1) << "no meaning is too long for its column";
      }
      if (HasFailure()) Shot(std::string("word_list_") + s.name + (video ? "_video" : ""));
    }
  }
}

// In a window the window manager makes narrower than the tab row at its own
// spacing, in the textbook and in the video course, the tabs close up
// left of the option panel with "迷你模式": no tab or caption runs under
// it, each lies in front of what is there, and the video tab, the row's
// last, takes the click.
TEST_F(Sizes, TheTabRowStaysClearOfTheMiniModeLinkInANarrowWindow) {
  for (bool video : {false, true}) {
    if (video) OpenVideoCourse();
    for (int width : {1024, 820, 760, 700, 640}) {
      SCOPED_TRACE(std::to_string(width) + (video ? " wide, the video course" : " wide, the textbook"));
      ResizeTo(width, 500);
      const QRect link = RectOf(f().Picture7[7]);
      EXPECT_LE(RectOf(f().MiniLabel).right(), window().width()) << "the link leaves the window";
      for (ui::Control* c : f().Controls()) {
        const bool tab = c->Name() == "TabImage";
        const bool caption = c->Name() == "Label1" && c->Container() == nullptr &&
                             c->Top() < f().TabImage[1].Top() + f().TabImage[1].Height() &&
                             c->Top() >= f().TabImage[1].Top();
        if (!(tab || caption) || !c->ShownInWindow()) continue;
        EXPECT_FALSE(RectOf(*c).intersects(link)) << NameOf(*c) << " runs under \"迷你模式\"";
        if (tab) {
          EXPECT_EQ(run->WidgetAt(f(), run->MiddleOf(*c)), run->host.SurfaceOf(*c))
              << "something lies over " << NameOf(*c);
        }
      }
      if (video) {
        ClickTab(5);
        EXPECT_EQ(app().state.mode.ModeIndex, 5) << "the click on 视频播放 did not reach it";
        ClickTab(1);
      }
      if (HasFailure()) Shot("tab_row_" + std::to_string(width) + (video ? "_video" : ""));
    }
  }
}

// In a window made small by the window manager, the video mode's transport
// bar starts at its panel's left edge at the least: its first button "■"
// stands in sight, in front of everything there, and a click on it goes
// back to the first sentence.
TEST_F(Sizes, TheTransportBarsFirstButtonStaysOnItsPanelInASmallWindow) {
  OpenVideoCourse();
  const struct {
    int width, height;
  } windows[] = {{800, 560}, {700, 500}, {640, 480}, {600, 450}, {515, 374}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height));
    ResizeTo(w.width, w.height);
    ClickTab(5);
    ASSERT_EQ(app().state.mode.ModeIndex, 5);
    app().state.sentence.f = 3;
    app().sentence.GoToSentence();
    run->Advance(300);
    ui::CommandButton& first = f().VideoBegainCommand;
    ASSERT_TRUE(first.ShownInWindow());
    EXPECT_GE(RectOf(first).left(), RectOf(f().VideoModePicture).left())
        << "the bar starts left of its panel";
    const QPoint middle = run->MiddleOf(first);
    EXPECT_EQ(run->WidgetAt(f(), middle), run->host.WidgetOf(first)) << "something lies over \"■\"";
    run->ClickAt(first);
    run->Advance(300);
    EXPECT_EQ(app().state.sentence.f, 1) << "the click on \"■\" did not reach it";
    if (HasFailure()) Shot("transport_bar_" + std::to_string(w.width));
  }
}

}  // namespace
}  // namespace window_sizes
