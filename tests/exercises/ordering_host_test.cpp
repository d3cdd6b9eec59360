// The word-ordering score panel drawn by the desktop host (offscreen): the
// lesson's bar shows the passed fraction in its fill, under the bar's frame.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "exercises/ordering.h"
#include "lesson/format.h"
#include "lesson/loader_fixture.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "test_support/clean_application.h"

namespace {

using lesson_test::Record;
using lesson_test::Word;

class OrderingHost : public lesson_test::Loader {
 protected:
  static void SetUpTestSuite() { qthost::SharedApplication("exercises_host_tests"); }
  // The main window is made again once the host is there, as the program
  // makes it.
  OrderingHost() {
    form = std::make_unique<app::MainForm>(desktop);
    app.BindMainForm(*form);
  }
  // The pixels of the fill's colour in the bar as the host draws it.
  int FillPixels() {
    QWidget* bar = host.WidgetOf(form->Picture7[56]);
    if (!bar) return -1;
    const QImage image = bar->grab().toImage();
    const QColor fill(80, 160, 80);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == fill) ++n;
    return n;
  }
  qthost::Host host{desktop, 15};
};

TEST_F(OrderingHost, TheLessonBarIsFilledByThePassedFraction) {
  std::vector<std::string> records;
  for (const char* score : {"100", "85", "60"})
    records.push_back(lesson::ReplaceField(Record({Word("one"), Word("two")}), 7, score));
  WriteLesson("课程", 1, lesson_test::Lesson(records));
  app.state.mode.ModeIndex = 10;
  app.state.reading.OrderRightRes = 80;
  form->Move(0, 0, 17220, 12095);
  form->OrderModePicture.SetVisible(true);
  form->Show();
  Open("课程", 1);
  app.ordering.OrderRes();
  // Two of three passed: two thirds of the bar's 120 x 10 pixels; the
  // frame's one-pixel edge lies over the fill.
  EXPECT_NEAR(FillPixels(), (80 - 1) * (10 - 2), 16);
  app.state.reading.OrderRightRes = 50;
  app.ordering.OrderRes();
  EXPECT_NEAR(FillPixels(), (120 - 2) * (10 - 2), 16);
}

}  // namespace
