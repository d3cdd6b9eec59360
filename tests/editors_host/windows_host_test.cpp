// The sentence editors' windows shown with real widgets: each drawn on its
// background with its boxes, buttons and texts, and a picture of each kept
// among the test artefacts.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <string>

#include "editors/windows.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "qthost/qt_env.h"
#include "ui/scheduler.h"

namespace {

// Each test builds one form on the shared desktop, fills its boxes, takes a picture through Shot
// and counts dark pixels with Dark. The members depend on their order: the application must exist
// before any widget, the desktop takes the metrics and pictures, and the host takes the desktop.
// The 15 given to three of them is the twips per pixel that Dark divides by.
struct EditorWindows : ::testing::Test {
  QApplication& qapp = TestApplication();
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  ui::VirtualClock clock;
  const std::string background = std::string(ES_PROGRAM_DIR) + "/Bitmap/face04.jpg";

  // The window's picture, saved as `name`: its size in pixels, and the
  // number of dark pixels (text) in the box of twips given.
  QImage Shot(ui::Form& w, const char* name) {
    w.Show();
    QImage shot = host.WindowOf(w)->grab().toImage();
    // Saving does not create directories, so the path is made first.
    QDir().mkpath(ES_ARTIFACT_DIR);
    shot.save(QString(ES_ARTIFACT_DIR) + "/" + name);
    return shot;
  }
  // No parent offset is added, so the control must sit directly on the form. A box with Left 150
  // and Width 300 covers columns 10 to 29, as the right and bottom edges are exclusive.
  static int Dark(const QImage& shot, const ui::Control& c) {
    int n = 0;
    const int x0 = static_cast<int>(c.Left() / 15), y0 = static_cast<int>(c.Top() / 15);
    const int x1 = static_cast<int>((c.Left() + c.Width()) / 15);
    const int y1 = static_cast<int>((c.Top() + c.Height()) / 15);
    // Stopping at the picture's edge keeps pixel() in range when a box runs past it.
    for (int y = y0; y < y1 && y < shot.height(); ++y)
      for (int x = x0; x < x1 && x < shot.width(); ++x) n += qGray(shot.pixel(x, y)) < 110;
    return n;
  }
};

TEST_F(EditorWindows, TheEditWindow) {
  editors::Form6 w(desktop, 96, std::string(ES_PROGRAM_DIR) + "/Bitmap/face03.jpg");
  w.Text2.SetText("She looked at the maps.");
  w.Text3.SetText("她看了看地图。");
  const QImage shot = Shot(w, "editors_form6.png");
  EXPECT_EQ(shot.size(), QSize(430, 267));
  // The bounds are low on purpose of fonts: they show that text was drawn, not its exact shape.
  EXPECT_GT(Dark(shot, w.Text2), 40);
  EXPECT_GT(Dark(shot, w.Text3), 40);
  EXPECT_GT(Dark(shot, w.Command1), 10);
}

TEST_F(EditorWindows, TheAddSentenceWindow) {
  editors::Form8 w(desktop, clock, background);
  w.Text2.SetText("Good morning, Lucy.");
  w.Text3.SetText("早上好，露西。");
  for (const char* c : {"[自建]课本1", "[自建]课本2", "[自建]课本3"}) w.Combo2.AddItem(c);
  w.Combo2.SetText("[自建]课本1");
  w.Combo1.AddItem("第1课");
  // Item 0 must be added before it can be selected.
  w.Combo1.SetListIndex(0);
  const QImage shot = Shot(w, "editors_form8.png");
  EXPECT_EQ(shot.size(), QSize(531, 367));
  EXPECT_GT(Dark(shot, w.Text2), 40);
  EXPECT_GT(Dark(shot, w.Text3), 40);
  EXPECT_GT(Dark(shot, w.Combo2), 20);
}

TEST_F(EditorWindows, TheSplitWindow) {
  editors::Form12 w(desktop, background);
  w.Text7.SetText("Hello, *world");
  w.Text9.SetText("你好，*世界");
  w.Text10.SetText("2.5");
  const QImage shot = Shot(w, "editors_form12.png");
  EXPECT_EQ(shot.size(), QSize(530, 366));
  EXPECT_GT(Dark(shot, w.Text7), 40);
  EXPECT_GT(Dark(shot, w.Text9), 40);
  // Three small characters leave few dark pixels, hence the lower bound.
  EXPECT_GT(Dark(shot, w.Text10), 5);
}

TEST_F(EditorWindows, TheAddPhraseWindow) {
  editors::Form13 w(desktop, std::string(ES_PROGRAM_DIR) + "/Bitmap/face02.jpg");
  w.Text4.SetText("I like to [look at] the stars.");
  const QImage shot = Shot(w, "editors_form13.png");
  EXPECT_EQ(shot.size(), QSize(379, 211));
  EXPECT_GT(Dark(shot, w.Text4), 40);
  EXPECT_GT(Dark(shot, w.Command3), 10);
}

}  // namespace
