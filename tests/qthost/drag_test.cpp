// A borderless tool window on the desktop host follows the left button
// from the point pressed on its surface, also past the screen's edge, and
// not the right button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "editors/windows.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "qthost/qt_env.h"
#include "ui/form.h"

namespace {

struct Drag : ::testing::Test {
  QApplication& qapp = TestApplication();
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  editors::Form6 window{desktop, 96, ""};

  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos) {
    QWidget* w = host.WindowOf(window);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(Drag, TheWindowFollowsTheLeftButtonPastTheScreenEdgeAndNotTheRight) {
  window.Move(3000, 1500);
  window.Show();
  QWidget* w = host.WindowOf(window);
  ASSERT_NE(w, nullptr);
  // A press on the bare surface (below the title strip, left of the boxes).
  Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(4, 4));
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(24, 14));
  EXPECT_DOUBLE_EQ(window.Left(), 3000 + 20 * 15);
  EXPECT_DOUBLE_EQ(window.Top(), 1500 + 10 * 15);
  EXPECT_EQ(w->pos(), QPoint(220, 110));
  // Far past the top-left corner of the screen.
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(-400, -300));
  EXPECT_DOUBLE_EQ(window.Left(), 3300 - 404 * 15);
  EXPECT_LT(w->pos().x(), 0);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(-400, -300));
  // The right button moves nothing.
  const double left = window.Left(), top = window.Top();
  Send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(4, 4));
  Send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(60, 60));
  Send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(60, 60));
  EXPECT_DOUBLE_EQ(window.Left(), left);
  EXPECT_DOUBLE_EQ(window.Top(), top);
}

}  // namespace
